#include "presentation/tween/stween_rotate.h"

#include <algorithm>

#include "engine/tween/tween_system.h"

engine::TweenHandle STweenRotate::create_tween() {
    _target_transform = target ? &target->transform() : nullptr;
    if (_target_transform) _start_rotation = _target_transform->rotation();
    return engine::tweens().value(target, 0.0f, 1.0f, tween_time).set_on_update(apply_with(&STweenRotate::apply));
}

void STweenRotate::apply(float v) {
    engine::Transform* t = _target_transform.get();
    if (!t) return;
    const engine::Quat q = engine::Quat::slerp(_start_rotation, end_rotation, std::clamp(v, 0.0f, 1.0f));
    t->set_rotation(q);
    if (_on_update.value) _on_update.value(q);
}

void STweenRotate::remap(const engine::CloneMap& map) {
    STween::remap(map);
    map.remap(_target_transform);
}
