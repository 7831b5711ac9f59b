#include "engine/camera/camera.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/camera/cameras.h"
#include "engine/platform/screen.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
// Keeps projections finite for points on (or behind) the camera's plane.
constexpr float MIN_DEPTH = 1e-6f;
}  // namespace

Rect Camera::pixel_rect() const {
    const Vec2 s = screen().size();
    return {_rect.x * s.x, _rect.y * s.y, _rect.width * s.x, _rect.height * s.y};
}

float Camera::aspect() const {
    if (_aspect_override > 0.0f) return _aspect_override;
    const Rect r = pixel_rect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vec2 Camera::half_extent_at(float distance) const {
    const float half_height = _orthographic
                                  ? _orthographic_size
                                  : distance * std::tan(_field_of_view * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return {half_height * aspect(), half_height};
}

Vec3 Camera::to_camera_space(Vec3 world) const {
    const Transform& t = transform();
    return t.rotation().inverse() * (world - t.position());
}

Vec3 Camera::from_camera_space(Vec3 local) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    const Vec3 c = to_camera_space(world);
    float depth = c.z;
    if (!_orthographic && std::fabs(depth) < MIN_DEPTH) depth = depth < 0.0f ? -MIN_DEPTH : MIN_DEPTH;
    const Vec2 half = half_extent_at(depth);
    return {0.5f + c.x / (2.0f * half.x), 0.5f + c.y / (2.0f * half.y), c.z};
}

Vec3 Camera::viewport_to_world_point(Vec3 viewport) const {
    const Vec2 half = half_extent_at(viewport.z);
    return from_camera_space({(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z});
}

Vec3 Camera::screen_to_viewport_point(Vec3 p) const {
    const Rect r = pixel_rect();
    return {r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vec3 Camera::viewport_to_screen_point(Vec3 v) const {
    const Rect r = pixel_rect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    return viewport_to_screen_point(world_to_viewport_point(world));
}

Vec3 Camera::screen_to_world_point(Vec3 screen_point) const {
    return viewport_to_world_point(screen_to_viewport_point(screen_point));
}

Ray Camera::viewport_point_to_ray(Vec2 viewport) const {
    const Vec3 origin = viewport_to_world_point({viewport.x, viewport.y, _near});
    const Vec3 direction = _orthographic ? transform().forward() : (origin - transform().position()).normalized();
    return {origin, direction.normalized()};
}

Ray Camera::screen_point_to_ray(Vec2 screen_point) const {
    const Vec3 v = screen_to_viewport_point({screen_point.x, screen_point.y, 0.0f});
    return viewport_point_to_ray({v.x, v.y});
}

void Camera::on_enable() { cameras().enabled(*this); }

void Camera::on_disable() { cameras().disabled(*this); }

}  // namespace engine
