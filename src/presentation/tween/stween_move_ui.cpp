#include "presentation/tween/stween_move_ui.h"

#include "engine/tween/tween_system.h"

using engine::Vec2;

void STweenMoveUI::auto_find_targets() {
    STween::auto_find_targets();
    _target_transform = target ? target->get_component<engine::RectTransform>() : nullptr;
    if (_target_transform) _start_position = _target_transform->anchored_position();
}

engine::TweenHandle STweenMoveUI::create_tween() {
    if (!_target_transform && target) _target_transform = target->get_component<engine::RectTransform>();
    const Vec2 start = _target_transform ? _target_transform->anchored_position() : Vec2{};
    _start_position = start;
    apply(start);
    const Vec2 end = relative ? start + position : position;
    return engine::tweens().value(target, start, end, tween_time).set_on_update(apply_with(&STweenMoveUI::apply));
}

engine::TweenHandle STweenMoveUI::create_backward_tween() {
    if (!_target_transform) return {};
    return engine::tweens()
        .value(target, _target_transform->anchored_position(), _start_position, tween_time)
        .set_on_update(apply_with(&STweenMoveUI::apply));
}

void STweenMoveUI::reset_to_initial() {
    stop_tween();
    if (_target_transform) apply(_start_position);
}

void STweenMoveUI::apply(Vec2 p) {
    engine::RectTransform* rect = _target_transform.get();
    if (!rect) return;
    rect->set_anchored_position(p);
    if (_on_update.value) _on_update.value(p);
}

void STweenMoveUI::remap(const engine::CloneMap& map) {
    STween::remap(map);
    map.remap(_target_transform);
}
