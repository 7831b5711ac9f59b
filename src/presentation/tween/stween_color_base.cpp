#include "presentation/tween/stween_color_base.h"

#include "engine/tween/tween_system.h"

engine::TweenHandle STweenColorBase::create_tween() {
    return engine::tweens()
        .value(target, start_color, end_color, tween_time)
        .set_on_update(apply_with(&STweenColorBase::apply_color));
}

engine::TweenHandle STweenColorBase::create_backward_tween() {
    return engine::tweens()
        .value(target, end_color, start_color, tween_time)
        .set_on_update(apply_with(&STweenColorBase::apply_color));
}

void STweenColorBase::on_tween_update(engine::Color) {}
