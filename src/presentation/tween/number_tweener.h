#pragma once
// NumberTweener: counts the number shown in a text label up or down to a new value. During a count the
// label shows whole numbers (rounded down); at the end it shows the target itself through `format`.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "presentation/tween/detail/instance_only.h"

class NumberTweener : public engine::Component {
public:
    // Seconds of one count.
    float tweenTime = 1.0f;
    bool ignoreTimeScale = false;
    // At initialisation, show initString.
    bool init_with_string = false;
    std::string initString = "0";
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Ref<engine::Text> target_text;
    // Initialise at the object's first frame (otherwise before the first shown value).
    bool init_at_start = true;
    // One-argument composite format; see presentation/tween/detail/composite_format.h for what is
    // understood. An unsupported format shows the plain number and logs once.
    std::string format = "{0:n0}";

    // The target of the last count (set as soon as a count starts).
    float number() const { return _number; }
    void set_number(float n) { _number = n; }

    // Once only: shows initString when init_with_string.
    void init();
    // number := n; with `set_string`, shows n at once (and tells the update listener).
    void init_with_number(float n, bool set_string);
    void set_format(std::string format_) { format = std::move(format_); }
    // Told every whole number shown during a count.
    void set_on_update(std::function<void(int32_t)> on_update) { _on_update.value = std::move(on_update); }

    // Counts from number() to `number_` after `delay` seconds; nothing when they differ by less than 0.01.
    void tween_to(float number_, float delay);
    // Cancels a running count.
    void stop();

    // A step of the count: shows floor(v).
    void on_number_tween_update(float v);
    // The end of a count: shows number().
    void on_complete();

    void remap(const engine::CloneMap& map) override;

protected:
    void start() override;
    void on_destroy() override;

private:
    template <class V>
    void show(V value);

    float _number = 0.0f;
    // Id of the running count; 0: none.
    tween_detail::InstanceOnly<int32_t> _tween_id;
    tween_detail::InstanceOnly<std::function<void(int32_t)>> _on_update;
    tween_detail::InstanceOnly<bool> _initialized;
    std::string _reported_format;
};
