#pragma once
// STweenColorBase: the common base of the colour tweens. The forward run goes from start_color to
// end_color, the backward run from end_color to start_color; each value goes to on_tween_update.
#include "engine/math/color.h"
#include "presentation/tween/stween.h"

class STweenColorBase : public STween {
public:
    engine::Color start_color = engine::Color::white();
    engine::Color end_color = engine::Color::white();

protected:
    engine::TweenHandle create_tween() override;
    engine::TweenHandle create_backward_tween() override;
    // Applies one colour; the base applies nothing.
    virtual void on_tween_update(engine::Color color);

private:
    void apply_color(engine::Color color) { on_tween_update(color); }
};
