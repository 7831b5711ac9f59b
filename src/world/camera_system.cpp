#include "world/camera_system.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/math/smooth_damp.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"
#include "framework/ids/id_system.h"
#include "presentation/camera/fps_counter.h"
#include "presentation/camera/scamera.h"
#include "presentation/tween/stween_system.h"
#include "world/game_context.h"
#include "world/level_authoring.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/scamera_view.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

constexpr float EPSILON = std::numeric_limits<float>::denorm_min();

detail::CameraSystemState& states() { return GameContext::current().camera_system(); }
using CameraState = detail::CameraSystemState::CameraState;
using FollowState = detail::CameraSystemState::FollowState;
CameraState& cam() { return states().camera; }
FollowState& follow() { return states().follow; }

SCamera* rig() {
    CameraState& c = cam();
    if (!c.camera) c.camera = SCamera::i();
    return c.camera.get();
}

engine::Transform* rig_transform() {
    CameraState& c = cam();
    if (!c.camera_transform)
        if (SCamera* r = rig()) c.camera_transform = &r->transform();
    return c.camera_transform.get();
}

void place(engine::Vec3 position, engine::Quat rotation) {
    if (engine::Transform* t = rig_transform()) {
        t->set_position(position);
        t->set_rotation(rotation);
    }
}

}  // namespace

void CameraSystem::init() {
    CameraState& c = cam();
    c.camera = SCamera::i();
    c.camera_transform = c.camera ? &c.camera->transform() : nullptr;
    c.runtime = WorldSystem::runtime();
    if (SCamera* r = c.camera.get())
        if (FpsCounter* counter = r->fps_counter.get()) counter->set_enabled(PlayerPrefsSystem::get_prefs()->show_fps);
}

void CameraSystem::clear() {
    cancel_tween();
    CameraState& c = cam();
    c.paused = false;
    c.camera_transform = nullptr;
    c.camera = nullptr;
    c.runtime.reset();
    c.tween_complete_action = nullptr;
}

SCamera* CameraSystem::camera() { return cam().camera.get(); }
engine::Transform* CameraSystem::camera_transform() { return cam().camera_transform.get(); }
bool CameraSystem::paused() { return cam().paused; }
void CameraSystem::set_paused(bool f) { cam().paused = f; }

bool CameraSystem::is_tweening() { return cam().tween_id >= 0 && engine::tweens().is_running(cam().tween_id); }

void CameraSystem::cancel_tween() {
    if (!is_tweening()) return;
    engine::tweens().cancel(cam().tween_id);
    cam().tween_id = -1;
}

void CameraSystem::align_with_view(const ::Vesper::SCameraViewData& camera_view) {
    SCamera* r = rig();
    if (!r) return;
    // The rig frames a view object: a transient frame placed like the view.
    engine::GameObject* frame = engine::GameObject::create_detached("camera_view_frame").release();
    std::unique_ptr<engine::GameObject> owner(frame);
    frame->transform().set_position(camera_view.position);
    frame->transform().set_rotation(camera_view.rotation);
    r->calculate_view(frame->transform(), camera_view.handles);
    place(r->ViewPosition(), r->ViewRotation());
}

void CameraSystem::tween_to_view(float tween_time, int32_t ease_type, bool ignore_time_scale, Callback on_complete) {
    SCamera* r = rig();
    SCameraView* view = SCameraView::i();
    if (!r || !view) {
        engine::log::error("CameraSystem: no camera rig or camera view in the scene; the camera stays");
        return;
    }
    r->calculate_view(view->transform(), view->view_data.handles);
    start_tween(r->ViewPosition(), r->ViewRotation(), tween_time, 0.0f, ease_type, ignore_time_scale,
                std::move(on_complete));
}

void CameraSystem::tween_to_view(const ::Vesper::SCameraViewData& camera_view, float tween_time, int32_t ease_type,
                                 bool ignore_time_scale, Callback on_complete) {
    if (SCameraView* view = SCameraView::i()) view->set_data(camera_view);
    tween_to_view(tween_time, ease_type, ignore_time_scale, std::move(on_complete));
}

void CameraSystem::tween_to_view(const SCameraViewDataAuthoring& camera_view, float tween_time, int32_t ease_type,
                                 bool ignore_time_scale, Callback on_complete) {
    if (!camera_view.camera_view_data) return;
    tween_to_view(camera_view.camera_view_data->camera_view, tween_time, ease_type, ignore_time_scale,
                  std::move(on_complete));
}

void CameraSystem::tween_to_view(const std::string& cv_name, float tween_time, int32_t ease_type,
                                 bool ignore_time_scale, Callback on_complete) {
    auto* view = dynamic_cast<SCameraViewDataAuthoring*>(::Vesper::IdSystem::get_by_name(cv_name));
    if (!view) {
        engine::log::error("CameraSystem: the level has no camera view \"" + cv_name + "\"; the camera stays");
        return;
    }
    tween_to_view(*view, tween_time, ease_type, ignore_time_scale, std::move(on_complete));
}

void CameraSystem::start_tween(engine::Vec3 position, engine::Quat rotation, float time, float delay, int32_t ease_type,
                               bool ignore_time_scale, Callback on_complete) {
    cancel_tween();
    CameraState& c = cam();
    engine::Transform* t = rig_transform();
    c.start_position = t ? t->position() : engine::Vec3{};
    c.start_rotation = t ? t->rotation() : engine::Quat{};
    c.target_position = position;
    c.target_rotation = rotation;
    c.last_position = c.start_position;
    if (time < EPSILON) {
        if (SCamera* r = rig()) r->movement_speed = 0.0f;
        place(position, rotation);
        c.last_position = position;
        tween_complete();
        return;
    }
    engine::TweenHandle handle = STweenSystem::value(0.0f, 1.0f, time, [](float v) { tween_update_position(v); });
    handle.set_delay(delay).set_ease(engine::ease_from_code(ease_type)).set_ignore_time_scale(ignore_time_scale);
    handle.set_on_complete([on_complete = std::move(on_complete)] {
        if (on_complete) on_complete();
        tween_complete();
    });
    c.tween_id = handle.id();
    set_velocity((c.target_position.z - c.start_position.z) / time);
}

float CameraSystem::get_velocity() { return cam().velocity; }

void CameraSystem::set_velocity(float v) {
    cam().velocity = v;
    if (SCamera* r = rig()) r->movement_speed = v;
}

void CameraSystem::start_movement(float velocity, Callback complete_action) {
    stop_movement();
    cam().velocity = 0.0f;
    cam().tween_complete_action = std::move(complete_action);
    SCamera* r = rig();
    const float ramp = r ? r->slow_start_duration : 0.0f;
    STweenSystem::value(0.0f, velocity, ramp, [](float v) { cam().velocity = v; });
    start_velocity_tween(0.0f, r ? static_cast<int32_t>(r->slow_start_easing) : 1);
}

void CameraSystem::start_velocity_tween(float delay, int32_t ease_type) {
    cancel_tween();
    CameraState& c = cam();
    engine::Transform* t = rig_transform();
    c.start_position = c.velocity_position = t ? t->position() : engine::Vec3{};
    c.start_rotation = c.target_rotation = t ? t->rotation() : engine::Quat{};
    engine::TweenHandle handle = STweenSystem::update_loop([](float v) { tween_update_by_velocity(v); });
    handle.set_delay(delay).set_ease(engine::ease_from_code(ease_type)).set_on_complete([] { tween_complete(); });
    c.tween_id = handle.id();
}

void CameraSystem::tween_update_position(float t) {
    CameraState& c = cam();
    const float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const engine::Vec3 position = c.start_position + (c.target_position - c.start_position) * clamped;
    place(position, engine::Quat::slerp(c.start_rotation, c.target_rotation, clamped));
    c.last_position = position;
}

void CameraSystem::tween_update_by_velocity(float v) {
    CameraState& c = cam();
    c.velocity_position =
        c.velocity_position + engine::Vec3{0.0f, 0.0f, 1.0f} * (c.velocity * engine::clock().delta_time());
    const engine::Vec3 wrapped{c.velocity_position.x, c.velocity_position.y,
                               std::fmod(c.velocity_position.z, MAX_PHYSICAL_DISTANCE)};
    place(wrapped, engine::Quat::slerp(c.start_rotation, c.target_rotation, v));
    c.last_position = c.velocity_position;
}

void CameraSystem::tween_complete() {
    CameraState& c = cam();
    c.tween_id = -1;
    c.velocity = 0.0f;
    if (SCamera* r = rig()) r->movement_speed = 0.0f;
    Callback action = std::move(c.tween_complete_action);
    c.tween_complete_action = nullptr;
    if (action) action();
}

engine::Vec3 CameraSystem::last_position() { return cam().last_position; }
engine::Vec3 CameraSystem::velocity_position() { return cam().velocity_position; }
int32_t CameraSystem::tween_id() { return cam().tween_id; }

void CameraFollowSystem::start_following(engine::Transform* t) {
    FollowState& f = follow();
    f.camera = SCamera::i();
    f.camera_transform = f.camera ? &f.camera->transform() : nullptr;
    f.follow_target = t;
    const engine::Vec3 rig_position = f.camera_transform ? f.camera_transform->position() : engine::Vec3{};
    f.camera_follow_delta = t ? rig_position - t->position() : engine::Vec3{};
    f.active = true;
    f.paused = false;
}

void CameraFollowSystem::stop() {
    FollowState& f = follow();
    f.camera_transform = nullptr;
    f.camera = nullptr;
    f.follow_target = nullptr;
    f.active = false;
    f.camera_follow_delta = {};
    f.current_camera_velocity = {};
}

void CameraFollowSystem::update() {
    FollowState& f = follow();
    if (!f.active || f.paused || !f.follow_target || !f.camera_transform || !f.camera) return;
    if (!WorldSystem::runtime()) return;
    const engine::Vec3 goal = f.follow_target->position() + f.camera_follow_delta;
    const engine::Vec3 current = f.camera_transform->position();
    const float smooth = f.camera->smooth_follow_time;
    const float dt = engine::clock().delta_time();
    const engine::Vec3 next{engine::smooth_damp(current.x, goal.x, f.current_camera_velocity.x, smooth, dt),
                            engine::smooth_damp(current.y, goal.y, f.current_camera_velocity.y, smooth, dt),
                            engine::smooth_damp(current.z, goal.z, f.current_camera_velocity.z, smooth, dt)};
    f.camera_transform->set_position(next);
}

bool CameraFollowSystem::paused() { return follow().paused; }
void CameraFollowSystem::set_paused(bool value) { follow().paused = value; }
bool CameraFollowSystem::active() { return follow().active; }

}  // namespace Vesper::World
