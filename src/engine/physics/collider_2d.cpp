#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
uint64_t next_creation_number() { return detail::PhysicsWorld2D::get().next_creation_number(); }

Vec2 to_world(const Mat4& m, Vec2 local) { return m.multiply_point({local.x, local.y, 0.0f}).xy(); }
}  // namespace

Collider2D::Collider2D() : _creation_number(next_creation_number()) {}

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), _offset(other._offset), _creation_number(next_creation_number()) {}

void Collider2D::set_offset(Vec2 offset) {
    _offset = offset;
    shape_changed();
}

void Collider2D::shape_changed() {
    _dirty = true;
    if (_fixture || is_active_and_enabled()) detail::PhysicsWorld2D::get().mark_dirty();
}

void Collider2D::on_enable() { detail::PhysicsWorld2D::get().add(*this); }

void Collider2D::on_disable() { detail::PhysicsWorld2D::get().remove(*this); }

void CircleCollider2D::set_radius(float radius) {
    _radius = radius;
    shape_changed();
}

bool CircleCollider2D::build_world_shape(const Mat4& m, detail::WorldShape& out) const {
    const float sx = Vec3{m.at(0, 0), m.at(1, 0), m.at(2, 0)}.length();
    const float sy = Vec3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}.length();
    const float r = _radius * std::max(sx, sy);
    if (!(r > 0.0f) || !std::isfinite(r)) return false;
    out.kind = detail::WorldShape::Kind::Circle;
    out.center = to_world(m, offset());
    out.radius = r;
    return std::isfinite(out.center.x) && std::isfinite(out.center.y);
}

void BoxCollider2D::set_size(Vec2 size) {
    _size = size;
    shape_changed();
}

bool BoxCollider2D::build_world_shape(const Mat4& m, detail::WorldShape& out) const {
    const Vec2 h = _size * 0.5f;
    const Vec2 o = offset();
    const Vec2 corners[4] = {to_world(m, o + Vec2{-h.x, -h.y}), to_world(m, o + Vec2{h.x, -h.y}),
                             to_world(m, o + Vec2{h.x, h.y}), to_world(m, o + Vec2{-h.x, h.y})};
    bool too_many = false;
    return detail::make_convex_polygon(corners, out, too_many);
}

void PolygonCollider2D::set_points(std::vector<Vec2> points) {
    _points = std::move(points);
    _reported = false;
    shape_changed();
}

bool PolygonCollider2D::build_world_shape(const Mat4& m, detail::WorldShape& out) const {
    std::vector<Vec2> world;
    world.reserve(_points.size());
    for (Vec2 p : _points) world.push_back(to_world(m, offset() + p));
    bool too_many = false;
    const bool ok = detail::make_convex_polygon(world, out, too_many);
    if (!ok && !_reported) {
        _reported = true;
        log::error("polygon collider on \"" + name() + "\": " +
                   (too_many ? std::string("its convex hull has more than 8 points")
                             : std::string("its points enclose no area")) +
                   "; it takes part in no query");
    }
    return ok;
}

}  // namespace engine
