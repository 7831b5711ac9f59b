#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/transform.h"

namespace engine::detail {

namespace {
// Points closer than this are one point (a little above Box2D's own welding distance, so Box2D never
// merges points this code kept).
constexpr float WELD_DISTANCE = 0.003f;
constexpr float MIN_AREA = 1e-6f;

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

bool make_convex_polygon(std::span<const Vec2> input, WorldShape& out, bool& too_many) {
    too_many = false;
    std::vector<Vec2> pts;
    pts.reserve(input.size());
    for (Vec2 p : input) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        const bool duplicate = std::any_of(pts.begin(), pts.end(), [&](Vec2 q) {
            return (p - q).sqr_length() < WELD_DISTANCE * WELD_DISTANCE;
        });
        if (!duplicate) pts.push_back(p);
    }
    if (pts.size() < 3) return false;
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain, counter-clockwise, collinear points dropped.
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3) return false;
    if (hull.size() > static_cast<size_t>(WorldShape::MAX_POINTS)) {
        too_many = true;
        return false;
    }
    float area = 0.0f;
    Vec2 centroid;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        const float c = cross(hull[0], a, b);
        area += c * 0.5f;
        centroid += (hull[0] + a + b) * (c / 6.0f);
    }
    if (area < MIN_AREA) return false;
    out.kind = WorldShape::Kind::Polygon;
    out.count = static_cast<int>(hull.size());
    std::copy(hull.begin(), hull.end(), out.points.begin());
    out.center = centroid / area;
    out.radius = 0.0f;
    return true;
}

PhysicsWorld2D::PhysicsWorld2D() { reset(); }

PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::reset() {
    for (Collider2D* c : _colliders) c->_fixture = nullptr;
    _colliders.clear();
    _world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_staticBody;
    _body = _world->CreateBody(&def);
    _synced_transform_changes = ~0ull;
    _dirty = true;
}

PhysicsWorld2D& PhysicsWorld2D::get() {
    static PhysicsWorld2D* instance = [] {
        static PhysicsWorld2D w;
        frame_loop().add_reset_hook([] { w.reset(); });
        return &w;
    }();
    return *instance;
}

void PhysicsWorld2D::add(Collider2D& c) {
    if (std::find(_colliders.begin(), _colliders.end(), &c) != _colliders.end()) return;
    _colliders.push_back(&c);
    c._dirty = true;
    _dirty = true;
}

void PhysicsWorld2D::remove(Collider2D& c) {
    drop_fixture(c);
    std::erase(_colliders, &c);
}

void PhysicsWorld2D::drop_fixture(Collider2D& c) {
    if (c._fixture) _body->DestroyFixture(c._fixture);
    c._fixture = nullptr;
}

int PhysicsWorld2D::shape_count() const {
    return static_cast<int>(std::count_if(_colliders.begin(), _colliders.end(),
                                          [](const Collider2D* c) { return c->_fixture != nullptr; }));
}

void PhysicsWorld2D::sync() {
    if (!_dirty && _synced_transform_changes == Transform::change_count()) return;
    for (Collider2D* c : _colliders) {
        const Mat4 m = c->transform().local_to_world_matrix();
        if (!c->_dirty && std::equal(std::begin(m.m), std::end(m.m), std::begin(c->_synced_matrix.m))) continue;
        rebuild(*c, m);
    }
    _dirty = false;
    _synced_transform_changes = Transform::change_count();
}

void PhysicsWorld2D::rebuild(Collider2D& c, const Mat4& m) {
    drop_fixture(c);
    c._dirty = false;
    c._synced_matrix = m;
    WorldShape shape;
    if (!c.build_world_shape(m, shape)) return;
    c._shape = shape;

    b2FixtureDef def;
    def.isSensor = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (shape.kind == WorldShape::Kind::Circle) {
        circle.m_p.Set(shape.center.x, shape.center.y);
        circle.m_radius = shape.radius;
        def.shape = &circle;
    } else {
        b2Vec2 points[WorldShape::MAX_POINTS];
        for (int i = 0; i < shape.count; ++i) points[i].Set(shape.points[i].x, shape.points[i].y);
        polygon.Set(points, shape.count);
        // No skin: overlap tests are exact against the drawn outline.
        polygon.m_radius = 0.0f;
        def.shape = &polygon;
    }
    c._fixture = _body->CreateFixture(&def);
}

}  // namespace engine::detail
