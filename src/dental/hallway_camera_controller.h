#pragma once
// HallwayCameraController: scrolls the hallway with the finger. A swipe pans the camera rig sideways
// (the rig damps moves past its soft limits like a rubber band); when the finger lifts inside the limits
// the camera glides on with the swipe's last movement and slows down; a camera left outside the limits
// springs back to the nearest one at 20 world units per second.
#include <cstdint>
#include <list>
#include <vector>

#include "engine/input/finger.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class SCamera;

class HallwayCameraController : public engine::Component {
public:
    // World units per second that time the spring-back (it runs over half of distance / CameraSpeed).
    static constexpr float CameraSpeed = 10.0f;
    // Seconds the glide after a swipe lasts at most.
    float SmoothTime = 2.0f;
    // World units of camera movement per screen width of finger movement.
    float meter_per_pixel_ratio = 40.0f;

    // One sample of a swipe: when it was taken and how far the camera moved in it.
    struct ZoomYawPos {
        double time = 0.0;
        engine::Vec3 offset;
    };
    // The swipe's recent samples, oldest first (at most 20).
    std::list<ZoomYawPos> touch_point_list;

    // A finger-held event in the hallway: pans the camera by the fingers' movement this frame. False when
    // the event is no swipe: a single finger that hardly moved, or not in the hallway state.
    bool zoom_yaw(const std::vector<engine::Finger>& fingers);
    // A frame in the hallway without a finger down. At the end of a swipe ended inside the soft limits
    // the glide starts with the movement of the swipe's last 0.075 s.
    void finger_released();

    // Moves the rig to `p` in `d` seconds (linear); a running move towards the same point goes on.
    void start_tween(engine::Vec3 p, float d);
    void stop_tween();
    // Seconds to `p` at CameraSpeed.
    float get_tween_time_to(engine::Vec3 p) const;
    // A spring-back runs, or the camera system moves the camera.
    bool is_tweening() const;

    bool zoomyawing() const { return _zoomyawing; }
    bool under_inertia() const { return _under_inertia; }
    engine::Vec3 velocity() const { return _velocity; }

    void remap(const engine::CloneMap& map) override;

protected:
    void late_update() override;

private:
    // The scene's camera rig, looked up whenever it is missing; nullptr without one.
    SCamera* camera();

    engine::Ref<SCamera> _camera;
    bool _zoomyawing = false;
    int32_t _tween_id = -1;
    engine::Vec3 _velocity;
    bool _under_inertia = false;
    float _time = 0.0f;
    engine::Vec3 _tween_to;
};
