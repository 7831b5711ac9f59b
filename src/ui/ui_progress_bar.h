#pragma once
// UIProgressBar: a bar drawn as an image's fill amount (0 to 1) that is set at once or animated to a new
// fill on real time, unaffected by the game's time scale. At most one animation runs; a new target
// replaces it.
#include <cstdint>
#include <functional>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"

class UIProgressBar : public engine::Component {
public:
    // The image whose fill amount is the bar; without one the bar shows and animates nothing.
    engine::Ref<engine::Image> fill_bar;
    // Seconds of an animated change.
    float tween_time = 1.0f;

    UIProgressBar() = default;
    // A copy takes the settings, not a running animation.
    UIProgressBar(const UIProgressBar& other);

    // The fill shown now; 0 without an image.
    float value() const;
    // Sets the fill at once (a running animation goes on and overwrites it).
    void set_value(float fill);
    // Stops a running animation, then animates from the current fill to `fill` over tween_time and runs
    // `on_complete` once at the end. When the fill already is exactly `fill`, nothing starts and
    // `on_complete` never runs.
    void tween_value_to(float fill, std::function<void()> on_complete = {});
    // Cancels the running animation, without its completion.
    void stop_tweens();
    bool is_tweening() const { return _tween.is_running(); }

    void remap(const engine::CloneMap& map) override;

protected:
    void on_destroy() override { stop_tweens(); }

private:
    engine::TweenHandle _tween;
    std::function<void()> _on_complete;
};
