#pragma once
// STweenMoveUI: moves an interface element's anchored position from where it is at the start of a run to
// `position` (or by `position` when relative). The backward run and resetting go back to the start
// position (captured at creation, then at each forward start).
#include <functional>

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tween/stween.h"

class STweenMoveUI : public STween {
public:
    bool relative = false;
    engine::Vec2 position;

    // Told every anchored position applied.
    const std::function<void(engine::Vec2)>& OnUpdate() const { return _on_update.value; }
    void set_OnUpdate(std::function<void(engine::Vec2)> f) { _on_update.value = std::move(f); }

    void auto_find_targets() override;
    void reset_to_initial() override;
    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;
    engine::TweenHandle create_backward_tween() override;

private:
    void apply(engine::Vec2 p);

    engine::Ref<engine::RectTransform> _target_transform;
    engine::Vec2 _start_position;
    tween_detail::InstanceOnly<std::function<void(engine::Vec2)>> _on_update;
};
