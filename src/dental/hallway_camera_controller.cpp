#include "dental/hallway_camera_controller.h"

#include <algorithm>
#include <cmath>

#include "dental/detail/world_state.h"
#include "engine/core/clock.h"
#include "engine/input/fingers.h"
#include "engine/platform/screen.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"
#include "presentation/camera/scamera.h"

namespace {

constexpr size_t MAX_SAMPLES = 20;
constexpr double INERTIA_WINDOW = 0.075;

bool in_hallway() { return dental_detail::game_state_is(Vesper::World::GameState::Hallway); }

}  // namespace

SCamera* HallwayCameraController::camera() {
    if (!_camera) _camera = SCamera::i();
    return _camera.get();
}

bool HallwayCameraController::zoom_yaw(const std::vector<engine::Finger>& fingers) {
    if (!in_hallway()) return false;
    SCamera* rig = camera();
    if (!rig) return false;
    const float dx = engine::Fingers::scaled_delta(fingers).x;
    if (std::fabs(dx) < 0.5f && fingers.size() <= 1) return false;
    stop_tween();
    if (!_zoomyawing) {
        touch_point_list.clear();
        _zoomyawing = true;
        _under_inertia = false;
    }
    if (std::fabs(dx) <= 0.5f) return true;

    const engine::Vec3 before = rig->transform().position();
    const float screen_width = static_cast<float>(engine::screen().width());
    rig->MoveToX(before.x - dx * meter_per_pixel_ratio / screen_width);
    touch_point_list.push_back({engine::clock().time(), rig->transform().position() - before});
    if (touch_point_list.size() > MAX_SAMPLES) touch_point_list.pop_front();
    return true;
}

void HallwayCameraController::finger_released() {
    if (!in_hallway()) return;
    // Only the end of a swipe stops the spring-back: this runs in every frame without a finger, and
    // stopping it there would restart the move from scratch every frame, so it would never get anywhere.
    if (_zoomyawing || !touch_point_list.empty()) stop_tween();
    _zoomyawing = false;
    if (touch_point_list.empty()) return;
    SCamera* rig = camera();
    if (rig) {
        const float x = rig->transform().position().x;
        if (x > rig->min_x && x < rig->max_x) {
            _time = 0.0f;
            _under_inertia = true;
            _velocity = {};
            const double now = engine::clock().time();
            for (const ZoomYawPos& sample : touch_point_list)
                if (now - sample.time < INERTIA_WINDOW) _velocity = _velocity + sample.offset;
        }
    }
    touch_point_list.clear();
}

void HallwayCameraController::late_update() {
    if (!in_hallway()) {
        stop_tween();
        return;
    }
    SCamera* rig = camera();
    if (!rig || _zoomyawing || is_tweening()) return;
    if (_under_inertia && _time <= SmoothTime) {
        const float x = rig->transform().position().x + _velocity.x;
        rig->MoveToX(std::clamp(x, rig->min_x, rig->max_x));
        _velocity = _velocity * (1.0f - std::clamp(_time, 0.0f, 1.0f));
        _time += engine::clock().smooth_delta_time();
    } else {
        _under_inertia = false;
        _time = 0.0f;
    }
    engine::Vec3 position = rig->transform().position();
    if (position.x < rig->min_x || position.x > rig->max_x) {
        position.x = std::clamp(position.x, rig->min_x, rig->max_x);
        start_tween(position, get_tween_time_to(position) * 0.5f);
    }
}

void HallwayCameraController::start_tween(engine::Vec3 p, float d) {
    if (_tween_id != -1 && engine::tweens().is_running(_tween_id) && _tween_to == p) return;
    stop_tween();
    _tween_to = p;
    engine::Transform* target = &transform();
    engine::Ref<engine::Transform> moved(target);
    _tween_id =
        engine::tweens()
            .value(&game_object(), target->position(), p, d)
            .set_ease(engine::Ease::Linear)
            .set_on_update([moved](engine::Vec3 v) {
                if (moved) moved->set_position(v);
            })
            .set_on_complete(engine::if_alive(this, [](HallwayCameraController& camera) { camera._tween_id = -1; }))
            .id();
}

void HallwayCameraController::stop_tween() {
    if (_tween_id != -1) engine::tweens().cancel(_tween_id);
    _tween_id = -1;
}

float HallwayCameraController::get_tween_time_to(engine::Vec3 p) const {
    return engine::Vec3::distance(p, transform().position()) / CameraSpeed;
}

bool HallwayCameraController::is_tweening() const {
    const bool own = _tween_id != -1 && engine::tweens().is_running(_tween_id);
    return own || dental_detail::camera_system_is_tweening();
}

void HallwayCameraController::remap(const engine::CloneMap& map) { map.remap(_camera); }
