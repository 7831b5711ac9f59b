#pragma once
// ImageHighlighter: flashes an interface image by pulsing its alpha, on real time (unaffected by pauses),
// then hides its object. Every blink ends hidden, completed or stopped.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tween/detail/instance_only.h"

class ImageHighlighter : public engine::Component {
public:
    // Seconds of one fade (half a blink).
    float blinkTime = 0.1f;
    // Blinks of Blink().
    int32_t defaultBlinkTimes = 1;
    // Alpha at the peak of a blink.
    float maxAlpha = 0.2f;

    // A blink is running.
    bool IsTweening() const;
    engine::Image* Icon() const { return _icon.get(); }

    // Finds the object's rectangle and image, unless the image is known already.
    void Init();
    void Blink() { Blink(defaultBlinkTimes); }
    // Shows the object and fades the image 0 -> maxAlpha -> 0 `times` times (without end for 0 or less),
    // then hides it. A running blink restarts from alpha 0.
    void Blink(int32_t times);
    // Shows the object at maxAlpha and fades it out once, then hides it.
    void BlinkFromMax();
    void UpdateImageAlpha(float v);
    // Forgets the blink and hides the object.
    void Deactivate();
    // Cancels a running blink (no completion) and hides the object. Runs on every disable too.
    void Stop();

    void remap(const engine::CloneMap& map) override;

protected:
    void on_disable() override { Stop(); }

private:
    void begin(float alpha);

    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Image> _icon;
    // Id of the running blink; 0 after Deactivate.
    tween_detail::InstanceOnly<int32_t> _tween_id;
};
