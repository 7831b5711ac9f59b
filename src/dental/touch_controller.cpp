#include "dental/touch_controller.h"

#include <cmath>

#include "dental/auto_lock_behaviour.h"
#include "dental/dental_tool.h"
#include "dental/detail/world_state.h"
#include "dental/hallway_camera_controller.h"
#include "dental/hallway_prop.h"
#include "dental/treatment.h"
#include "dental/waiting_patient.h"
#include "engine/core/log.h"
#include "engine/input/fingers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/if_alive.h"
#include "presentation/audio/sfx.h"
#include "presentation/tween/stween_system.h"
#include "world/game_system.h"
#include "world/state_system.h"

namespace Vesper::World {

namespace {

bool in_state(GameState state) { return dental_detail::game_state_is(state); }

// Between two groups (the tray going out and coming back with the next tools) the treatment still names
// the last tool, but no entry asks for it: picking it then would hold a tool whose work is done.
bool entry_asks_for_a_tool(const Treatment& treatment) {
    const auto& steps = treatment.procedure.tool_sequence;
    const int32_t index = treatment.tool_index;
    return treatment.next_tool && !treatment.is_treatment_complete && index >= 0 &&
           index < static_cast<int32_t>(steps.size()) && steps[static_cast<size_t>(index)].tool_name != "next";
}

}  // namespace

engine::Camera* TouchController::camera() {
    if (!_camera) _camera = dental_detail::main_camera();
    return _camera.get();
}

bool TouchController::world_ignores_touches() const {
    return !dental_detail::has_runtime() || dental_detail::dialog_visible() || dental_detail::paused();
}

void TouchController::on_enable() {
    engine::Fingers& fingers = engine::fingers();
    _down_token = fingers.on_finger_down().add([this](const engine::Finger& f) { on_finger_down(f); });
    _up_token = fingers.on_finger_up().add([this](const engine::Finger& f) { on_finger_up(f); });
    _set_token = fingers.on_finger_set().add([this](const engine::Finger& f) { on_finger_set(f); });
    _tap_token = fingers.on_finger_tap().add([this](const engine::Finger& f) { on_finger_tap(f); });
    if (AutoLockBehaviour* lock = AutoLockBehaviour::i()) lock->reset_auto_lock();
}

void TouchController::on_disable() {
    engine::Fingers& fingers = engine::fingers();
    fingers.on_finger_down().remove(_down_token);
    fingers.on_finger_up().remove(_up_token);
    fingers.on_finger_set().remove(_set_token);
    fingers.on_finger_tap().remove(_tap_token);
    current_finger = {};
    if (AutoLockBehaviour* lock = AutoLockBehaviour::i()) lock->restore_to_system();
}

void TouchController::on_finger_down(const engine::Finger& finger) {
    if (dental_detail::popup_active() || _locked) return;
    if (world_ignores_touches() || _disabled || finger.start_over_interface) return;
    camera();
    current_finger = finger.id;
    if (!in_state(GameState::TreatmentPickTool)) return;
    const engine::Ref<engine::Collider2D> hit =
        raycast_point({finger.screen_position.x, finger.screen_position.y, 0.0f}, tool_hit_mask, false);
    DentalTool* tool = hit ? hit->game_object().get_component_in_parent<DentalTool>() : nullptr;
    Treatment* current = treatment();
    if (!tool || !current || !entry_asks_for_a_tool(*current)) return;
    if (tool->tool_type != current->next_tool->tool_type) {
        tool->wrong_tool_feedback();
        return;
    }
    pick_tool(*tool);
    StateSystem::change_state(GameState::TreatmentApplyTool);
}

void TouchController::on_finger_up(const engine::Finger&) {
    current_finger = {};
    if (dental_detail::popup_active() || _locked) return;
    if (in_state(GameState::TreatmentApplyTool) && drag_tool) drop_tool(false);
}

void TouchController::on_finger_set(const engine::Finger&) {
    if (dental_detail::popup_active() || _locked) return;
    if (AutoLockBehaviour* lock = AutoLockBehaviour::i()) lock->reset_auto_lock();
    if (_disabled || dental_detail::paused()) return;
    engine::Camera* cam = camera();
    const std::vector<engine::Finger> touching = engine::fingers().touching();
    if (in_state(GameState::Hallway) && hallway_camera_controller) hallway_camera_controller->zoom_yaw(touching);
    DentalTool* tool = drag_tool.get();
    if (!in_state(GameState::TreatmentApplyTool) || !tool || !cam) return;
    const float distance = std::fabs(cam->transform().position().z);
    const engine::Vec3 drag = engine::Fingers::world_delta(touching, distance, cam) * drag_sensitivity;
    tool->transform().set_position(tool->transform().position() + drag);
    check_screen_edge();
    apply_at_move(*tool, drag);
}

void TouchController::on_finger_tap(const engine::Finger& finger) {
    if (dental_detail::popup_active() || _locked) return;
    // Like the other events: no tap while touches are off, a dialog is shown or the game is paused, and
    // none that started on a button (the consent dialog's accept button lies over the hallway).
    if (_disabled || world_ignores_touches() || finger.start_over_interface) return;
    if (!in_state(GameState::Hallway)) return;
    const engine::Vec3 at{finger.screen_position.x, finger.screen_position.y, 0.0f};
    const engine::Ref<engine::Collider2D> hit = raycast_point(at, character_hit_mask, false);
    if (!hit) {
        const engine::Ref<engine::Collider2D> prop = prop_hit_mask ? raycast_point(at, prop_hit_mask, false) : nullptr;
        if (HallwayProp* p = prop ? prop->game_object().get_component_in_parent<HallwayProp>() : nullptr) p->wiggle();
        return;
    }
    WaitingPatient* patient = hit->game_object().get_component_in_parent<WaitingPatient>();
    if (!patient) return;
    _last_tapped = patient;
    Vesper::World::GameSystem::walk_to_office(*patient);
    SFX::click_positive();
}

void TouchController::update() {
    camera();
    if (in_state(GameState::Hallway) && !current_finger && hallway_camera_controller)
        hallway_camera_controller->finger_released();
    update_treatment();
}

void TouchController::set_lock_delay(float delay) {
    if (_locked) STweenSystem::stop_tween(_unlock_tween_id);
    _locked = true;
    _unlock_tween_id =
        STweenSystem::delayed_call(&game_object(), delay, engine::if_alive(this, &TouchController::unlock_taps)).id();
}

void TouchController::unlock_taps() {
    _locked = false;
    _unlock_tween_id = -1;
}

bool TouchController::hit_origin(engine::Vec3 point, bool world, engine::Vec2& origin) {
    if (world) {
        origin = {point.x, point.y};
        return true;
    }
    engine::Camera* cam = camera();
    if (!cam) return false;
    const engine::Ray ray = cam->screen_point_to_ray({point.x, point.y});
    // The animals, teeth and tools lie in the plane z = 0: the collider under the finger is the one where
    // the camera's ray meets that plane (for an orthographic camera, right below the ray's origin).
    if (std::fabs(ray.direction.z) > 1e-6f) {
        const float distance = -ray.origin.z / ray.direction.z;
        if (distance < 0.0f) return false;
        const engine::Vec3 p = ray.point_at(distance);
        origin = {p.x, p.y};
    } else {
        origin = {ray.origin.x, ray.origin.y};
    }
    return true;
}

engine::Ref<engine::Collider2D> TouchController::raycast_point(engine::Vec3 point, uint32_t hit_mask, bool world) {
    engine::Vec2 origin;
    if (!hit_origin(point, world, origin)) return nullptr;
    return engine::Physics2D::overlap_point(origin, hit_mask);
}

std::vector<engine::Ref<engine::Collider2D>> TouchController::raycast_point_all(engine::Vec3 point, uint32_t hit_mask,
                                                                                bool world) {
    std::vector<engine::Ref<engine::Collider2D>> hits;
    engine::Vec2 origin;
    if (hit_origin(point, world, origin)) engine::Physics2D::overlap_point_all(origin, hit_mask, hits);
    return hits;
}

std::vector<engine::Ref<engine::Collider2D>> TouchController::raycast_circle(engine::Vec3 point, float radius,
                                                                             uint32_t hit_mask, bool world) {
    engine::Vec2 origin;
    if (!hit_origin(point, world, origin)) return {};
    return engine::Physics2D::overlap_circle_all(origin, radius, hit_mask);
}

WaitingPatient* TouchController::last_tapped_patient() const { return _last_tapped.get(); }

void TouchController::remap(const engine::CloneMap& map) {
    map.remap(hallway_camera_controller);
    map.remap(_camera);
    map.remap(drag_tool);
}

}  // namespace Vesper::World
