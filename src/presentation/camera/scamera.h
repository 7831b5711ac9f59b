#pragma once
// SCamera: the camera rig. Holds the main camera, frames it on rectangular camera views, pans the rig
// sideways with a rubber-band edge and zooms it between two depths. One per scene, reached as SCamera::i().
#include <span>

#include "engine/camera/camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"
#include "engine/tween/ease.h"
#include "framework/core/singleton.h"
#include "presentation/utils/min_max.h"

namespace engine {
class Transform;
}
class FpsCounter;

class SCamera : public Vesper::SSingleton<SCamera> {
public:
    // The zoom scales the rig allows.
    static constexpr MinMax _scale_range{0.6f, 1.5f};

    // Fraction of a horizontal move applied while moving further outside min_x..max_x.
    float rubber_damp = 0.15f;
    // Fraction of a zoom step applied beyond the maximum scale.
    float zoom_rubber_damp = 0.2f;
    engine::Ref<engine::Camera> main_camera;
    // Shown while the player's frame-counter setting is on.
    engine::Ref<FpsCounter> fps_counter;
    // Speed of the camera system's velocity movement.
    float movement_speed = 0.0f;
    float slow_start_duration = 2.0f;
    engine::Ease slow_start_easing = engine::Ease::InCirc;
    // Smoothing time of the camera follow.
    float smooth_follow_time = 0.1f;
    // Soft horizontal limits (moving further out is damped) and hard ones (never passed).
    float min_x = 0.0f;
    float max_x = 0.0f;
    float absolute_min_x = 0.0f;
    float absolute_max_x = 0.0f;

    // --- View geometry of the main camera (perspective: vertical field of view, aspect) ---
    float GetViewHeightAtDistance(float distance) const;
    float GetDistanceByViewHeight(float view_height) const;
    // The (negative) depth at which the camera sees `view_width` across.
    float GetZAtViewWidth(float view_width) const;
    // Visible width and height at `distance`.
    engine::Vec2 GetFrustumAtDistance(float distance) const;

    // Computes where the camera must stand to see the whole view rectangle: the view's frame and its
    // handle points (0 and 1 the vertical extent, 2 and 3 the horizontal, local to the frame). Fewer than
    // four handles, or no main camera, leave everything as it was.
    void calculate_view(const engine::Transform& view_frame, std::span<const engine::Vec3> handles);
    // calculate_view, then the rig moves there at once, looking at the view's centre.
    void align_with_view(const engine::Transform& view_frame, std::span<const engine::Vec3> handles);

    engine::Vec3 ViewPosition() const { return _view_pos; }
    engine::Vec3 ViewLookAtPosition() const { return _view_look_at_pos; }
    // Looks from ViewPosition to ViewLookAtPosition with world up.
    engine::Quat ViewRotation() const;
    engine::Vec2 default_view_size() const { return _default_view_size; }

    // --- Movement ---
    // Moves the rig to `x`, damped while going further outside the soft limits, clamped to the hard ones.
    void MoveToX(float x);
    // MoveToX(current x + drag_x); ignores moves under 0.001.
    void Drag(float drag_x);
    // Zooms by `scale_delta`: snaps to the minimum scale, damps steps beyond the maximum.
    void Scale(float scale_delta);
    float scale() const { return _scale; }
    // The rig position for a zoom scale: the view's x and y, a depth between MinZ (1.5) and MaxZ (0.6).
    engine::Vec3 GetPositionAtScale(float scale) const;
    float ClampZ(float z) const;
    float ClampX(float x) const;

    // Depth limits of the zoom.
    float MaxZ() const { return _max_z; }
    void set_MaxZ(float z) { _max_z = z; }
    float MinZ() const { return _min_z; }
    void set_MinZ(float z) { _min_z = z; }

    void remap(const engine::CloneMap& map) override;

private:
    float tan_half_fov() const;
    float aspect() const;

    float _scale = 1.0f;
    engine::Vec3 _view_pos;
    engine::Vec3 _view_look_at_pos;
    engine::Vec2 _default_view_size;
    float _max_z = 0.0f;
    float _min_z = 0.0f;
};
