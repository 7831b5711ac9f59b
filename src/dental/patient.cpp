#include "dental/patient.h"

#include <algorithm>
#include <vector>

#include "dental/detail/model_support.h"
#include "dental/tooth.h"
#include "engine/core/clock.h"
#include "engine/scene/clone_map.h"

namespace {

constexpr float PUPIL_SPEED = 0.2f;
constexpr float PUPIL_AT_TARGET = 0.00001f;

void move_to_eye_point(engine::Transform* pupil, engine::Vec3 rest, engine::Vec3 eye_point, float factor) {
    if (!pupil) return;
    const engine::Transform* parent = pupil->parent();
    const engine::Vec3 target = parent ? parent->inverse_transform_point(eye_point) : eye_point;
    Patient::move_pupil(*pupil, rest, target, factor, false);
}

}  // namespace

void Patient::set_follow_eyes(bool f) {
    _follow_eyes = f;
    if (!f || _pupil_position_saved) return;
    if (left_pupil) left_eye_default_point = left_pupil->local_position();
    if (right_pupil) right_eye_default_point = right_pupil->local_position();
    _pupil_position_saved = true;
}

void Patient::reset() {
    if (uv_overlay) uv_overlay->set_active(false);
    teeth.clear();
    if (teeth_object) {
        std::vector<Tooth*> found;
        teeth_object->get_components_in_children<Tooth>(found);
        for (Tooth* tooth : found) {
            tooth->init();
            teeth.emplace_back(tooth);
        }
        std::stable_sort(teeth.begin(), teeth.end(), [](const engine::Ref<Tooth>& a, const engine::Ref<Tooth>& b) {
            return a->game_object().name() < b->game_object().name();
        });
    }
    garbage.clear();
    if (garbage_object)
        for (const auto& child : garbage_object->children()) garbage.emplace_back(&child->transform());
}

void Patient::show_napkin(bool f, engine::GameObject* napkin_visual) {
    if (!napkin_placement) return;
    if (!f) {
        napkin_placement->game_object().set_active(false);
        return;
    }
    if (!napkin_visual) return;
    engine::Transform& visual = napkin_visual->transform();
    visual.set_parent(&napkin_placement->transform(), false);
    visual.set_local_position(engine::Vec3::zero());
    visual.set_local_rotation(engine::Quat::identity());
    visual.set_local_scale(engine::Vec3::one());
}

void Patient::show_uv_overlay(bool f) {
    if (uv_overlay) uv_overlay->set_active(f);
    for (const auto& tooth : teeth)
        if (tooth) tooth->enable_uv_view(f);
}

void Patient::update_braces() {
    for (size_t i = 1; i < teeth.size(); ++i) {
        Tooth* first = teeth[i - 1].get();
        Tooth* second = teeth[i].get();
        if (first && second && first->brace_installed && second->brace_installed && first->braces_link)
            first->braces_link->set_active(true);
    }
}

void Patient::move_pupil(engine::Transform& pupil, engine::Vec3 default_local_position,
                         engine::Vec3 target_local_position, float eye_follow_factor, bool immediate) {
    if (immediate) {
        pupil.set_local_position(target_local_position);
        return;
    }
    const engine::Vec3 current = pupil.local_position();
    const engine::Vec3 to_target = target_local_position - current;
    const float distance = to_target.length();
    const engine::Vec3 direction = distance <= PUPIL_AT_TARGET ? engine::Vec3::zero() : to_target * (1.0f / distance);
    const engine::Vec3 goal{default_local_position.x + direction.x * eye_follow_factor,
                            default_local_position.y + direction.y * eye_follow_factor, default_local_position.z};
    pupil.set_local_position(
        dental_detail::move_straight_towards(current, goal, PUPIL_SPEED * engine::clock().delta_time()));
}

void Patient::late_update() {
    if (_follow_eyes) {
        move_to_eye_point(left_pupil.get(), left_eye_default_point, eye_point, eye_follow_factor);
        move_to_eye_point(right_pupil.get(), right_eye_default_point, eye_point, eye_follow_factor);
        return;
    }
    if (!_pupil_position_saved) return;
    if (left_pupil) move_pupil(*left_pupil, left_eye_default_point, left_eye_default_point, eye_follow_factor, true);
    if (right_pupil)
        move_pupil(*right_pupil, right_eye_default_point, right_eye_default_point, eye_follow_factor, true);
}

void Patient::remap(const engine::CloneMap& map) {
    SSerializable::remap(map);
    map.remap(animator);
    map.remap(teeth);
    map.remap(garbage);
    map.remap(napkin_placement);
    map.remap(uv_overlay);
    map.remap(braces_up);
    map.remap(braces_down);
    map.remap(xray);
    map.remap(xray_mask);
    map.remap(xray_target);
    map.remap(sucker);
    map.remap(left_pupil);
    map.remap(right_pupil);
    map.remap(teeth_object);
    map.remap(garbage_object);
}
