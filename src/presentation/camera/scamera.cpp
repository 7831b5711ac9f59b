#include "presentation/camera/scamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/clone_map.h"
#include "engine/scene/transform.h"
#include "presentation/camera/fps_counter.h"

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float MIN_MOVE = 0.001f;
}  // namespace

float SCamera::tan_half_fov() const {
    const float fov = main_camera ? main_camera->field_of_view() : 60.0f;
    return std::tan(fov * 0.5f * DEG_TO_RAD);
}

float SCamera::aspect() const { return main_camera ? main_camera->aspect() : 1.0f; }

float SCamera::GetViewHeightAtDistance(float distance) const { return std::fabs(distance) * 2.0f * tan_half_fov(); }

float SCamera::GetDistanceByViewHeight(float view_height) const { return view_height * 0.5f / tan_half_fov(); }

float SCamera::GetZAtViewWidth(float view_width) const { return view_width * -0.5f / tan_half_fov() / aspect(); }

Vec2 SCamera::GetFrustumAtDistance(float distance) const {
    const float height = GetViewHeightAtDistance(distance);
    return {height * aspect(), height};
}

void SCamera::calculate_view(const engine::Transform& view_frame, std::span<const Vec3> handles) {
    if (handles.size() < 4 || !main_camera) return;
    const Vec3 h0 = handles[0], h1 = handles[1], h2 = handles[2], h3 = handles[3];
    const float height = std::fabs(h0.y - h1.y);
    const float width = std::fabs(h2.x - h3.x);

    float distance = GetDistanceByViewHeight(height);
    Vec2 frustum = GetFrustumAtDistance(distance);
    // The height decides unless the rectangle is wider than the screen shows at that distance.
    if (width > frustum.x) {
        distance = std::fabs(GetZAtViewWidth(width));
        frustum = GetFrustumAtDistance(distance);
    }
    _default_view_size = frustum;

    const Vec3 p1 = view_frame.transform_point({h2.x, h0.y, h0.z});
    const Vec3 p2 = view_frame.transform_point({h3.x, h0.y, h0.z});
    const Vec3 p3 = view_frame.transform_point({h3.x, h1.y, h1.z});
    const Vec3 normal = Vec3::cross(p2 - p1, p3 - p1).normalized();
    const Vec3 centre = (p1 + p3) * 0.5f;
    _view_look_at_pos = centre;
    _view_pos = centre + normal * distance;
}

void SCamera::align_with_view(const engine::Transform& view_frame, std::span<const Vec3> handles) {
    if (handles.size() < 4 || !main_camera) return;
    calculate_view(view_frame, handles);
    transform().set_position(_view_pos);
    transform().set_rotation(ViewRotation());
}

engine::Quat SCamera::ViewRotation() const {
    return engine::Quat::look_rotation(_view_look_at_pos - _view_pos, Vec3::up());
}

void SCamera::MoveToX(float x) {
    engine::Transform& rig = transform();
    const Vec3 position = rig.position();
    const float x0 = position.x;
    const float d = x - x0;
    if ((d > 0.0f && x0 > max_x) || (d < 0.0f && x0 < min_x)) x = x0 + d * rubber_damp;
    x = std::max(x, absolute_min_x);
    x = std::min(absolute_max_x, x);
    rig.set_position({x, position.y, position.z});
}

void SCamera::Drag(float drag_x) {
    if (std::fabs(drag_x) < MIN_MOVE) return;
    MoveToX(transform().position().x + drag_x);
}

void SCamera::Scale(float scale_delta) {
    if (std::fabs(scale_delta) < MIN_MOVE) return;
    float step = scale_delta;
    if (_scale + scale_delta < _scale_range.min)
        step = _scale_range.min - _scale;
    else if (scale_delta > 0.0f && _scale + scale_delta > _scale_range.max)
        step = zoom_rubber_damp * scale_delta;
    _scale += step;
    const Vec3 target = GetPositionAtScale(_scale);
    transform().set_position(target);
    MoveToX(target.x);
}

Vec3 SCamera::GetPositionAtScale(float scale) const {
    float z = _min_z;
    if (scale <= _scale_range.max) {
        const float to_max = std::fabs(scale - _scale_range.max);
        const float to_min = std::fabs(scale - _scale_range.min);
        z = (_min_z * to_min + _max_z * to_max) / (to_max + to_min);
    }
    return {_view_pos.x, _view_pos.y, z};
}

float SCamera::ClampZ(float z) const {
    if (z > _max_z) return _max_z;
    if (z < _min_z) return _min_z;
    return z;
}

float SCamera::ClampX(float x) const {
    if (x < min_x) return min_x;
    if (x > max_x) return max_x;
    return x;
}

void SCamera::remap(const engine::CloneMap& map) {
    map.remap(main_camera);
    map.remap(fps_counter);
}
