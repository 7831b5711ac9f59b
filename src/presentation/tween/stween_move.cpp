#include "presentation/tween/stween_move.h"

#include "engine/tween/tween_system.h"

using engine::Vec3;

Vec3 STweenMove::current() const {
    const engine::Transform* t = _target_transform.get();
    if (!t) return {};
    return world_space ? t->position() : t->local_position();
}

engine::TweenHandle STweenMove::create_tween() {
    _target_transform = target ? &target->transform() : nullptr;
    const Vec3 start = current();
    _start_position = start;
    apply(start);
    const Vec3 end = relative ? start + position : position;
    return engine::tweens().value(target, start, end, tween_time).set_on_update(apply_with(&STweenMove::apply));
}

engine::TweenHandle STweenMove::create_backward_tween() {
    if (!_target_transform) return {};
    const Vec3 from = current();
    apply(from);
    return engine::tweens()
        .value(target, from, _start_position, tween_time)
        .set_on_update(apply_with(&STweenMove::apply));
}

void STweenMove::apply(Vec3 p) {
    engine::Transform* t = _target_transform.get();
    if (!t) return;
    if (world_space)
        t->set_position(p);
    else
        t->set_local_position(p);
    if (_on_update.value) _on_update.value(p);
}

void STweenMove::remap(const engine::CloneMap& map) {
    STween::remap(map);
    map.remap(_target_transform);
}
