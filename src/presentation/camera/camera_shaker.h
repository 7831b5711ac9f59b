#pragma once
// CameraShaker: shakes a camera for a moment. The offset is applied only while the camera renders (and
// taken back right after), so every other system sees the camera where it really is.
#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class CameraShaker : public engine::Component {
public:
    CameraShaker() = default;
    // A copy has the settings; a running shake and its render hooks stay with the original.
    CameraShaker(const CameraShaker& other);
    ~CameraShaker() override;

    // Signed offset applied this frame.
    float shakeOffset = 0.0f;
    bool cameraShaking = false;
    int32_t lastShakeFrame = -1;
    engine::Vec3 camOriginalPosition;
    float curFrameMaxStrength = -1.0f;
    float shakeStrength = 1.0f;
    // Number of decay periods.
    int32_t shakeRepeat = 1;
    // Length of one decay period, seconds.
    float shakeDuration = 0.5f;
    // Minimum time between sign flips, seconds.
    float shakeStep = 0.03f;
    // The camera's right axis turned by this many degrees about its forward axis (90: its up axis).
    float shakeAngle = 90.0f;
    // The camera on the same object, found at the component's first frame.
    engine::Ref<engine::Camera> cameraToShake;

    // Restarts the shake from full `shake_strength`.
    void start_camera_shake(float shake_strength);
    void StopCameraShake();

    void remap(const engine::CloneMap& map) override;

protected:
    void start() override;
    void update() override;
    void on_disable() override;

private:
    // The per-frame shake routine: amplitude falls from shakeStrength to 0 over shakeDuration, flipping
    // sign every shakeStep, shakeRepeat times.
    struct Routine {
        float t = 0.0f;
        float sign = 1.0f;
        float step = 0.0f;
        int32_t repeat = 1;
        bool resumed = false;
    };
    void step_routine(float dt);
    void add_render_hooks();
    void remove_render_hooks();
    void before_render(engine::Camera& camera);
    void after_render(engine::Camera& camera);

    bool _routine_running = false;
    Routine _routine;
    int _before_token = -1;
    int _after_token = -1;
};
