#include "presentation/tween/stween_bezier_ui.h"

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_system.h"

void STweenBezierUI::auto_find_targets() {
    STween::auto_find_targets();
    _target_transform = target ? target->get_component<engine::RectTransform>() : nullptr;
}

engine::TweenHandle STweenBezierUI::create_tween() {
    if (!_target_transform && target) _target_transform = target->get_component<engine::RectTransform>();
    check_spline();
    apply(0.0f);
    return engine::tweens().value(target, 0.0f, 1.0f, tween_time).set_on_update(apply_with(&STweenBezierUI::apply));
}

engine::TweenHandle STweenBezierUI::create_backward_tween() {
    if (!_target_transform) return {};
    check_spline();
    return engine::tweens().value(target, 1.0f, 0.0f, tween_time).set_on_update(apply_with(&STweenBezierUI::apply));
}

void STweenBezierUI::reset_to_initial() {
    stop_tween();
    if (_target_transform) apply(0.0f);
}

void STweenBezierUI::check_spline() const {
    if (!spline || spline->CurveCount() < 1)
        engine::log::error("STweenBezierUI on " + name() +
                           ": the spline is missing or has no whole curve; nothing moves");
}

void STweenBezierUI::apply(float v) {
    engine::RectTransform* rect = _target_transform.get();
    const BezierSpline* path = spline.get();
    if (!rect || !path || path->CurveCount() < 1) return;
    const engine::Vec3 point = path->GetPoint(v);
    rect->transform().set_position(point);
    if (_on_update.value) _on_update.value({point.x, point.y});
}

void STweenBezierUI::remap(const engine::CloneMap& map) {
    STween::remap(map);
    map.remap(spline);
    map.remap(_target_transform);
}
