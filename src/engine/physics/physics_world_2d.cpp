#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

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
    // Boxes and small polygons stay off the heap: shapes are rebuilt whenever their objects move.
    constexpr size_t SMALL = 16;
    Vec2 small_points[SMALL], small_hull[2 * SMALL];
    std::vector<Vec2> large_points, large_hull;
    Vec2* pts = small_points;
    Vec2* hull = small_hull;
    if (input.size() > SMALL) {
        large_points.resize(input.size());
        large_hull.resize(2 * input.size());
        pts = large_points.data();
        hull = large_hull.data();
    }
    size_t n = 0;
    for (Vec2 p : input) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        const bool duplicate =
            std::any_of(pts, pts + n, [&](Vec2 q) { return (p - q).sqr_length() < WELD_DISTANCE * WELD_DISTANCE; });
        if (!duplicate) pts[n++] = p;
    }
    if (n < 3) return false;
    std::sort(pts, pts + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain, counter-clockwise, collinear points dropped.
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    const size_t count = k - 1;
    if (count < 3) return false;
    if (count > static_cast<size_t>(WorldShape::MAX_POINTS)) {
        too_many = true;
        return false;
    }
    float area = 0.0f;
    Vec2 centroid;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % count];
        const float c = cross(hull[0], a, b);
        area += c * 0.5f;
        centroid += (hull[0] + a + b) * (c / 6.0f);
    }
    if (area < MIN_AREA) return false;
    out.kind = WorldShape::Kind::Polygon;
    out.count = static_cast<int>(count);
    std::copy(hull, hull + count, out.points.begin());
    out.center = centroid / area;
    out.radius = 0.0f;
    return true;
}

namespace {
// `shape` is already a strictly convex, counter-clockwise polygon with area and well-separated
// corners (make_convex_polygon), so it is handed over as it is instead of through b2PolygonShape::Set.
void set_polygon(b2PolygonShape& ps, const WorldShape& shape) {
    ps.m_count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        const Vec2 a = shape.points[static_cast<size_t>(i)];
        const Vec2 b = shape.points[static_cast<size_t>((i + 1) % shape.count)];
        ps.m_vertices[i].Set(a.x, a.y);
        b2Vec2 normal = b2Cross(b2Vec2(b.x - a.x, b.y - a.y), 1.0f);
        normal.Normalize();
        ps.m_normals[i] = normal;
    }
    ps.m_centroid.Set(shape.center.x, shape.center.y);
    // No skin: overlap tests are exact against the drawn outline.
    ps.m_radius = 0.0f;
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D(EngineKey) : _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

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
    if (c._fixture) _world->DestroyBody(c._fixture->GetBody());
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
    // The broad phase keeps a list of every new proxy until it looks for contacts, which only stepping
    // does. Nothing here is ever stepped, so empty the list (static shapes make no contacts).
    const_cast<b2ContactManager&>(_world->GetContactManager()).FindNewContacts();
    _dirty = false;
    _synced_transform_changes = Transform::change_count();
}

void PhysicsWorld2D::rebuild(Collider2D& c, const Mat4& m) {
    c._dirty = false;
    c._synced_matrix = m;
    WorldShape shape;
    if (!c.build_world_shape(m, shape)) {
        drop_fixture(c);
        return;
    }
    const bool circle = shape.kind == WorldShape::Kind::Circle;
    c._shape = shape;
    b2CircleShape circle_shape;
    b2PolygonShape polygon_shape;
    b2Shape* target = nullptr;
    // A collider that keeps its kind of shape is updated in place; only a new one makes a body.
    if (c._fixture && (c._fixture->GetType() == b2Shape::e_circle) == circle) target = c._fixture->GetShape();
    if (!target) target = circle ? static_cast<b2Shape*>(&circle_shape) : &polygon_shape;
    if (circle) {
        auto* cs = static_cast<b2CircleShape*>(target);
        cs->m_p.Set(shape.center.x, shape.center.y);
        cs->m_radius = shape.radius;
    } else {
        set_polygon(*static_cast<b2PolygonShape*>(target), shape);
    }
    if (c._fixture && target == c._fixture->GetShape()) {
        // Same place, new shape: this refreshes the body's bounds in the broad phase.
        c._fixture->GetBody()->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
        return;
    }
    drop_fixture(c);
    b2FixtureDef def;
    def.isSensor = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    def.shape = target;
    b2BodyDef body;
    body.type = b2_staticBody;  // at the origin: the shape itself is in world coordinates
    c._fixture = _world->CreateBody(&body)->CreateFixture(&def);
}

}  // namespace engine::detail
