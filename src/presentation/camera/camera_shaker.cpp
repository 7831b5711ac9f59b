#include "presentation/camera/camera_shaker.h"

#include <algorithm>

#include "engine/camera/cameras.h"
#include "engine/core/clock.h"
#include "engine/math/quaternion.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

CameraShaker::CameraShaker(const CameraShaker& other)
    : engine::Component(other),
      shakeStrength(other.shakeStrength),
      shakeRepeat(other.shakeRepeat),
      shakeDuration(other.shakeDuration),
      shakeStep(other.shakeStep),
      shakeAngle(other.shakeAngle),
      cameraToShake(other.cameraToShake) {}

CameraShaker::~CameraShaker() { remove_render_hooks(); }

void CameraShaker::start() {
    if (!cameraToShake) cameraToShake = game_object().get_component<engine::Camera>();
}

void CameraShaker::start_camera_shake(float shake_strength) {
    StopCameraShake();
    // A shake asked for before the component's first frame still finds its camera.
    if (!cameraToShake) cameraToShake = game_object().get_component<engine::Camera>();
    shakeStrength = shake_strength;
    add_render_hooks();
    shakeOffset = 0.0f;
    cameraShaking = true;
    _routine = Routine{};
    _routine.repeat = shakeRepeat;
    _routine_running = true;
}

void CameraShaker::StopCameraShake() {
    cameraShaking = false;
    _routine_running = false;
    remove_render_hooks();
}

void CameraShaker::update() {
    if (_routine_running) step_routine(engine::clock().delta_time());
}

void CameraShaker::step_routine(float dt) {
    Routine& r = _routine;
    if (r.resumed && r.t >= shakeDuration) {
        // Another decay period starts from full strength while repeats are left.
        r.repeat -= 1;
        if (r.repeat >= 1) r.t -= shakeDuration;
    }
    if (r.t >= shakeDuration) {
        shakeOffset = 0.0f;
        StopCameraShake();
        return;
    }
    r.step += dt;
    if (r.step > shakeStep) {
        r.step = 0.0f;
        const float progress = shakeDuration > 0.0f ? std::clamp(r.t / shakeDuration, 0.0f, 1.0f) : 1.0f;
        shakeOffset = r.sign * shakeStrength * (1.0f - progress);
        r.sign = -r.sign;
    }
    r.t += dt;
    r.resumed = true;
}

void CameraShaker::on_disable() {
    _routine_running = false;
    remove_render_hooks();
}

void CameraShaker::add_render_hooks() {
    if (_before_token < 0)
        _before_token = engine::cameras().add_before_render([this](engine::Camera& c) { before_render(c); });
    if (_after_token < 0)
        _after_token = engine::cameras().add_after_render([this](engine::Camera& c) { after_render(c); });
}

void CameraShaker::remove_render_hooks() {
    if (_before_token >= 0) engine::cameras().remove_before_render(_before_token);
    if (_after_token >= 0) engine::cameras().remove_after_render(_after_token);
    _before_token = -1;
    _after_token = -1;
}

void CameraShaker::before_render(engine::Camera& camera) {
    if (!cameraShaking || cameraToShake.get() != &camera) return;
    engine::Transform& node = camera.transform();
    const auto frame = static_cast<int32_t>(engine::clock().frame_count());
    if (lastShakeFrame < frame) {
        camOriginalPosition = node.position();
        lastShakeFrame = frame;
        curFrameMaxStrength = -1.0f;
    }
    if (curFrameMaxStrength < shakeOffset) {
        curFrameMaxStrength = shakeOffset;
        const engine::Vec3 direction = engine::Quat::angle_axis(shakeAngle, node.forward()) * node.right();
        if (direction.length() < 0.00001f) return;
        node.set_position(node.position() + direction.normalized() * shakeOffset);
    }
}

void CameraShaker::after_render(engine::Camera& camera) {
    if (!cameraShaking || cameraToShake.get() != &camera) return;
    // Only a frame whose before-render remembered the position may put it back.
    if (lastShakeFrame != static_cast<int32_t>(engine::clock().frame_count())) return;
    camera.transform().set_position(camOriginalPosition);
}

void CameraShaker::remap(const engine::CloneMap& map) { map.remap(cameraToShake); }
