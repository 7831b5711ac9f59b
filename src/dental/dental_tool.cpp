#include "dental/dental_tool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dental/consts.h"
#include "dental/dental_tools.h"
#include "dental/detail/model_support.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/if_alive.h"
#include "engine/scene/scene.h"
#include "presentation/audio/sfx.h"
#include "presentation/audio/sfx_component.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_system.h"

namespace {

constexpr float SCALE_SPEED = 0.2f;
constexpr float SHINE_SPEED = 0.55f;
constexpr float SHINE_RESTART = 2.5f;
constexpr float FORCEPS_SWING_DEGREES = 145.0f;
constexpr float FORCEPS_MOVE_TIME = 0.5f;
// Teeth from this index on (numbers 7 to 12) sit where the forceps must swing round to reach them.
constexpr int FIRST_SWUNG_TOOTH_INDEX = 6;

int shine_location_id() {
    static const int id = engine::Material::property_id(engine::Material::SHINE_LOCATION);
    return id;
}

std::vector<STween*> tweens_under(const engine::Ref<engine::GameObject>& root) {
    std::vector<STween*> found;
    if (root) root->get_components_in_children<STween>(found, true);
    return found;
}

// `current` turned towards `target` by at most `max_degrees`; a rotation as good as there snaps to it.
engine::Quat rotate_towards(engine::Quat current, engine::Quat target, float max_degrees) {
    if (std::fabs(engine::Quat::dot(current, target)) > 1.0f - 0.000001f) return target;
    const float angle = engine::Quat::angle(current, target);
    if (angle <= max_degrees || angle <= 0.0f) return target;
    return engine::Quat::slerp(current, target, max_degrees / angle);
}

int index_in_patient(const Tooth& tooth) {
    Treatment* treatment = dental_detail::current_treatment();
    if (!treatment || !treatment->patient) return -1;
    const auto& teeth = treatment->patient->teeth;
    for (size_t i = 0; i < teeth.size(); ++i)
        if (teeth[i].get() == &tooth) return static_cast<int>(i);
    return -1;
}

engine::Vec3 in_parent_space(const engine::Transform& transform, engine::Vec3 world) {
    const engine::Transform* parent = transform.parent();
    return parent ? parent->inverse_transform_point(world) : world;
}

}  // namespace

void DentalTool::awake() {
    _default_scale = _target_scale = transform().local_scale();
    default_rotation = transform().rotation();
}

void DentalTool::update() {
    const float dt = engine::clock().delta_time();
    engine::Transform& self = transform();
    if (self.local_scale() != _target_scale)
        self.set_local_scale(dental_detail::move_straight_towards(self.local_scale(), _target_scale, SCALE_SPEED * dt));
    if (_has_target_rotation && self.rotation() != _target_rotation)
        self.set_rotation(rotate_towards(self.rotation(), _target_rotation, MAX_DEGREES_ROTATION_SPEED * dt));
    if (_highlit) {
        _highlight_location -= SHINE_SPEED * dt;
        if (_highlight_location < 0.0f) _highlight_location = SHINE_RESTART;
        if (_highlight_mat) _highlight_mat->set_float(shine_location_id(), _highlight_location);
    }
}

void DentalTool::highlight(bool f) {
    if (!shines || !sprite_renderer) return;
    _highlit = f;
    _highlight_mat = sprite_renderer->material();
    _highlight_location = 1.0f;
    _highlight_mat->set_float(shine_location_id(), _highlight_location);
    // The keyword is what draws the shine: the location alone stays in the material once it is off.
    if (f)
        _highlight_mat->enable_keyword(engine::Material::SHINE_KEYWORD);
    else
        _highlight_mat->disable_keyword(engine::Material::SHINE_KEYWORD);
}

void DentalTool::wrong_tool_feedback() {
    if (wrong_tool_feedback_tween && wrong_tool_feedback_tween->is_tweening()) return;
    if (wrong_tool_feedback_tween) wrong_tool_feedback_tween->start_tween();
    SFX::click_negative();
}

void DentalTool::tween_to_apply_position() {
    _target_scale = _default_scale * 1.1f;
    rotate_to_apply_position(1.0f);
}

void DentalTool::tween_to_default_position() {
    _target_scale = _default_scale;
    rotate_to_default_position(1.0f);
}

void DentalTool::rotate_to_apply_position(float ratio) {
    _target_rotation = engine::Quat::nlerp(default_rotation, engine::Quat::euler(apply_rotation_euler), ratio);
    _has_target_rotation = true;
}

void DentalTool::rotate_to_default_position(float ratio) {
    _target_rotation =
        engine::Quat::nlerp(engine::Quat::euler(apply_rotation_euler), default_rotation, std::clamp(ratio, 0.0f, 1.0f));
    _has_target_rotation = true;
}

void DentalTool::start_effect() {
    if (effect) effect->set_active(true);
}

void DentalTool::stop_effect() {
    if (tool_type == DentalToolType::Spoon) activated = false;
    if (forceps_in_use) stop_using_forceps();
    if (effect_on_apply) effect_on_apply->set_active(false);
    if (effect) effect->set_active(false);
}

void DentalTool::use_forceps() {
    if (forceps_in_use) return;
    forceps_in_use = true;
    SFX::forceps_use();
    for (STween* jaw : tweens_under(visual)) {
        jaw->loop_type = STween::LoopType::LoopPingPong;
        jaw->start_tween();
    }
}

void DentalTool::stop_using_forceps() {
    if (!forceps_in_use) return;
    forceps_in_use = false;
    for (STween* jaw : tweens_under(visual)) jaw->stop_tween();
}

void DentalTool::forceps_tooth(Tooth& tooth) {
    engine::Transform& tooth_transform = tooth.transform();
    engine::GameObject* copy = engine::instantiate(tooth.game_object(), tooth_transform.position(),
                                                   tooth_transform.rotation(), tooth_transform.parent());
    while (!copy->children().empty()) engine::destroy_immediate(copy->children().back().get());
    tooth.game_object().set_active(false);

    STweenSystem::stop(&game_object());
    forceps_rotating = false;
    stop_using_forceps();
    for (STween* jaw : tweens_under(visual)) {
        jaw->loop_type = STween::LoopType::None;
        jaw->reset_to_initial();
    }

    pick_garbage(copy->transform());
    if (Treatment* treatment = dental_detail::current_treatment(); treatment && treatment->tools)
        treatment->tools->show_garbage_plate(true);
    applied_to_garbage = true;

    engine::Transform* pivot = forceps_pivot.get();
    if (!pivot) return;
    const engine::Vec3 from = pivot->local_position();
    const engine::Vec3 apply_point = apply_pivot ? apply_pivot->position() : pivot->position();
    const engine::Vec3 to = in_parent_space(*pivot, pivot->position() - apply_point + tooth_transform.position());

    engine::Ref<engine::Transform> pivot_ref(pivot);
    engine::Ref<engine::Transform> carried(&copy->transform());
    auto take_tooth = engine::if_alive(this, [pivot_ref, carried, from, to](DentalTool& tool) {
        engine::Transform* jaws = pivot_ref.get();
        if (!jaws) return;
        if (engine::Transform* item = carried.get()) {
            item->set_parent(jaws, true);
            item->set_position(jaws->position());
        }
        tool.forceps_rotating = false;
        if (!tool.forceps_rotated) return;
        tool.forceps_rotating = true;
        STweenSystem::value(&tool.game_object(), 0.0f, 1.0f, FORCEPS_MOVE_TIME, [pivot_ref, from, to](float x) {
            const float t = std::clamp(x, 0.0f, 1.0f);
            if (engine::Transform* p = pivot_ref.get()) {
                p->set_local_position(engine::Vec3::lerp(to, from, t));
                p->set_euler_angles({0.0f, 0.0f, FORCEPS_SWING_DEGREES - FORCEPS_SWING_DEGREES * t});
            }
        }).set_on_complete(engine::if_alive(&tool, [](DentalTool& t) { t.forceps_rotating = false; }));
    });

    if (index_in_patient(tooth) >= FIRST_SWUNG_TOOTH_INDEX) {
        forceps_rotated = forceps_rotating = true;
        STweenSystem::value(&game_object(), 0.0f, 1.0f, FORCEPS_MOVE_TIME, [pivot_ref, from, to](float x) {
            const float t = std::clamp(x, 0.0f, 1.0f);
            if (engine::Transform* p = pivot_ref.get()) {
                p->set_local_position(engine::Vec3::lerp(from, to, t));
                p->set_euler_angles({0.0f, 0.0f, FORCEPS_SWING_DEGREES * t});
            }
        }).set_on_complete(take_tooth);
        return;
    }
    copy->transform().set_parent(pivot, true);
    copy->transform().set_position(pivot->position());
    STweenSystem::value(&game_object(), 0.0f, 1.0f, FORCEPS_MOVE_TIME, [pivot_ref, from, to](float x) {
        if (engine::Transform* p = pivot_ref.get())
            p->set_local_position(engine::Vec3::lerp(from, to, std::clamp(x, 0.0f, 1.0f)));
    }).set_on_complete(take_tooth);
    forceps_rotated = false;
}

void DentalTool::pick_garbage(engine::Transform& garbage) {
    _picked_garbage = &garbage;
    if (auto* sprite = garbage.game_object().get_component<engine::SpriteRenderer>()) {
        sprite->set_sorting_layer_name("Tools");
        sprite->set_sorting_order(2);
    }
    if (const int layer = Consts::DEFAULT_LAYER_ID(); layer >= 0) garbage.game_object().set_layer(layer);
    garbage.set_parent(&transform(), true);
    if (sprite_renderer) sprite_renderer->set_enabled(false);
    if (closed_state) closed_state->set_active(true);
    target_found = true;
    SFX::check_sound_sources();
    if (const SFXComponent* sounds = SFX::component()) SFX::play_once(sounds->tweezers_pick_garbage);
}

void DentalTool::drop_garbage(DentalPlate& plate) {
    drop_tooth(plate);
    if (sprite_renderer) sprite_renderer->set_enabled(true);
    if (closed_state) closed_state->set_active(false);
}

void DentalTool::drop_tooth(DentalPlate& plate) {
    target_found = false;
    engine::Transform* item = _picked_garbage.get();
    if (!item) return;
    if (auto* sprite = item->game_object().get_component<engine::SpriteRenderer>()) sprite->set_sorting_order(1);
    plate.add_garbage(*item);
}

void DentalTool::update_tool_load() {
    if (tool_type != DentalToolType::Spoon || !effect) return;
    if (auto* sprite = effect->get_component<engine::SpriteRenderer>())
        sprite->set_color(sprite->color().with_alpha(_tool_load));
}

void DentalTool::reset_tool_load() {
    _tool_load = 1.0f;
    update_tool_load();
}

void DentalTool::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(sprite_renderer);
    map.remap(wrong_tool_feedback_tween);
    map.remap(apply_pivot);
    map.remap(effect);
    map.remap(effect_on_apply);
    map.remap(closed_state);
    map.remap(syringe_fill_pivot);
    map.remap(syringe_pedal);
    map.remap(syringe_puncture_spot);
    map.remap(used_sprite_renderer);
    map.remap(visual);
    map.remap(forceps_pivot);
    map.remap(treated_tooth);
    map.remap(veneers);
    map.remap(_picked_garbage);
}
