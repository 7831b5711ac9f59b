#pragma once
// STween: an animation configured on a scene object. Its settings are authored per object; game code
// starts, reverses, stops or resets it by reference or by name. Each subclass animates one property
// through a value tween of the tweening layer and applies the values itself.
//
// Engine events: created = the creation step (auto_find_targets); each enable = start_tween() when
// auto_start_on_enable; first frame = start_tween() when auto_start; each disable = stop_tween() when
// auto_stop_on_disable, then reset_to_initial() when reset_on_disable. At most one run at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "presentation/tween/detail/instance_only.h"

// The authored settings of every tween component. A copied component takes exactly these; its run-time
// state starts afresh.
struct STweenSettings {
    enum class LoopType : int32_t { None = 0, Loop = 1, LoopPingPong = 2 };

    // The object to animate; set to the component's own object at creation when empty.
    engine::Ref<engine::GameObject> target;
    // The name get_tween_by_name finds this tween by (exact, case-sensitive).
    std::string tween_name;
    bool auto_start = false;
    bool auto_start_on_enable = false;
    bool auto_stop_on_disable = true;
    bool reset_on_disable = true;
    // Run on unscaled (real) time.
    bool ignore_time_scale = false;
    float delay = 0.0f;
    // Seconds of one run (one leg when looping).
    float tween_time = 1.0f;
    // Loop: runs `loops` times; LoopPingPong: `loops` there-and-back pairs; 0 or less: without end.
    int32_t loops = 0;
    engine::Ease tween_type = engine::Ease::InQuad;
    LoopType loop_type = LoopType::None;
};

class STween : public engine::Component, public STweenSettings {
public:
    using LoopType = STweenSettings::LoopType;

    STween() = default;
    STween(const STween& other) : Component(other), STweenSettings(other) {}

    // Stops any run, then starts the forward run; the handle is empty when the subclass made no tween.
    engine::TweenHandle start_tween();
    // Stops any run, then runs back to the initial state with the same settings; empty when the subclass
    // has no backward run (or lacks what it needs). A completion set on the returned handle replaces
    // the component's own for that run.
    engine::TweenHandle tween_to_initial();
    // Cancels the running tween, if any, without its completion.
    void stop_tween();
    // Fills in missing references (the creation step; the base defaults `target`).
    virtual void auto_find_targets();
    // Stops and puts the property back to its initial value, as each subclass defines.
    virtual void reset_to_initial();

    // A run is going on: started and neither completed nor stopped (nor ended with its target).
    bool is_tweening() const;
    // Called after a run completes. Read only at that moment.
    const std::function<void()>& on_complete() const { return _on_complete.value; }
    void set_on_complete(std::function<void()> on_complete) { _on_complete.value = std::move(on_complete); }

    // The first tween component named `tween_name` on `obj` or its descendants that are active, in
    // component order; nullptr when none (or no `obj`).
    static STween* get_tween_by_name(const engine::GameObject* obj, std::string_view tween_name);

    void remap(const engine::CloneMap& map) override;

protected:
    // A new value tween for the forward run, not yet configured, or an empty handle.
    virtual engine::TweenHandle create_tween();
    // The same for the run back to the initial state; empty when there is none.
    virtual engine::TweenHandle create_backward_tween();

    // An update callback that hands each value to `apply` while this component exists.
    template <class Self, class V>
    auto apply_with(void (Self::*apply)(V)) {
        return engine::if_alive(static_cast<Self*>(this), apply);
    }

    void awake() override;
    void on_enable() override;
    void start() override;
    void on_disable() override;
    void on_destroy() override;

    // The tweening layer's id of the running tween; -1 when idle.
    int32_t _tween_id = engine::TweenHandle::NO_ID;

private:
    engine::TweenHandle run(engine::TweenHandle handle);
    void tween_completed(int32_t id);

    tween_detail::InstanceOnly<std::function<void()>> _on_complete;
};
