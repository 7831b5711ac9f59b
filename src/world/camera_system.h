#pragma once
// CameraSystem: moves the camera rig onto camera views, at once or with a tween (one at a time: a new
// move cancels the running one without its callbacks), and offers a constant-speed depth movement.
// CameraFollowSystem: keeps the rig at a fixed offset from a moving target, smoothed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/camera/scamera_view_data.h"

class SCamera;

namespace Vesper::World {

class RuntimeData;
class SCameraViewDataAuthoring;

class CameraSystem {
public:
    using Callback = std::function<void()>;

    static constexpr float MAX_PHYSICAL_DISTANCE = 100.0f;

    // Takes the rig and the runtime record; the rig's frame counter follows the player's show_fps setting.
    static void init();
    static void clear();
    static SCamera* camera();
    static engine::Transform* camera_transform();
    static bool paused();
    static void set_paused(bool f);

    static bool is_tweening();
    static void cancel_tween();
    // Places the rig on `camera_view` at once.
    static void align_with_view(const ::Vesper::SCameraViewData& camera_view);

    // Moves the rig to frame the scene's SCameraView in `tween_time` seconds with ease code `ease_type`;
    // a time of 0 places it at once.
    static void tween_to_view(float tween_time, int32_t ease_type, bool ignore_time_scale, Callback on_complete);
    // The same after the SCameraView takes `camera_view`.
    static void tween_to_view(const ::Vesper::SCameraViewData& camera_view, float tween_time, int32_t ease_type,
                              bool ignore_time_scale, Callback on_complete);
    static void tween_to_view(const SCameraViewDataAuthoring& camera_view, float tween_time, int32_t ease_type,
                              bool ignore_time_scale, Callback on_complete);
    // The camera view registered under `cv_name`; an unknown name leaves the camera where it is (logged).
    static void tween_to_view(const std::string& cv_name, float tween_time, int32_t ease_type, bool ignore_time_scale,
                              Callback on_complete);

    static void start_tween(engine::Vec3 position, engine::Quat rotation, float time, float delay, int32_t ease_type,
                            bool ignore_time_scale, Callback on_complete);
    static void stop_movement() { cancel_tween(); }
    static float get_velocity();
    static void set_velocity(float v);
    static void start_movement(float velocity, Callback complete_action);
    static void start_velocity_tween(float delay, int32_t ease_type);
    static void tween_update_position(float t);
    static void tween_update_by_velocity(float v);
    static void tween_complete();
    static void movement_completed() {}

    // The ends of the current move and the unwrapped position of the velocity movement.
    static engine::Vec3 last_position();
    static engine::Vec3 velocity_position();
    static int32_t tween_id();
};

class CameraFollowSystem {
public:
    static void start_following(engine::Transform* t);
    static void stop();
    // One smoothing step towards target + offset; only while active, not paused, with a live target and a
    // runtime record.
    static void update();
    static bool paused();
    static void set_paused(bool value);
    static bool active();
};

}  // namespace Vesper::World
