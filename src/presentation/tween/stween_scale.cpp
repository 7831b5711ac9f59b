#include "presentation/tween/stween_scale.h"

#include <algorithm>

#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"

void STweenScale::auto_find_targets() {
    STween::auto_find_targets();
    // An interface element is known from creation, so resetting it before any run restores the scale it
    // was created with (rather than the zero vector of a start scale never captured).
    const bool is_ui = target && target->get_component<engine::RectTransform>();
    _target_transform = is_ui ? &target->transform() : nullptr;
    if (_target_transform) _start_scale = _target_transform->local_scale();
}

engine::TweenHandle STweenScale::create_tween() {
    _target_transform = target ? &target->transform() : nullptr;
    if (_target_transform) _start_scale = _target_transform->local_scale();
    return engine::tweens()
        .value(target, 0.0f, 1.0f, tween_time)
        .set_on_start(engine::if_alive(this, &STweenScale::begin))
        .set_on_update(apply_with(&STweenScale::apply));
}

void STweenScale::begin() {
    if (const engine::Transform* t = _target_transform.get()) _start_scale = t->local_scale();
    _end_scale = relative ? _start_scale + scale : scale;
}

void STweenScale::reset_to_initial() {
    stop_tween();
    if (_target_transform) apply(0.0f);
}

void STweenScale::apply(float v) {
    engine::Transform* t = _target_transform.get();
    if (!t) return;
    const engine::Vec3 s = _start_scale + (_end_scale - _start_scale) * std::clamp(v, 0.0f, 1.0f);
    t->set_local_scale(s);
    if (_on_update.value) _on_update.value(s);
}

void STweenScale::remap(const engine::CloneMap& map) {
    STween::remap(map);
    map.remap(_target_transform);
}
