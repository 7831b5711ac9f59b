#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

// Below this the x-y part of a direction counts as none: the ray is a point query.
constexpr float NO_EXTENT = 1e-6f;

Collider2D* collider_of(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

bool seen_by(uint32_t mask, const Collider2D& c) { return PhysicsLayers::in_mask(mask, c.game_object().layer()); }

b2World& synced_world() {
    auto& w = detail::PhysicsWorld2D::get();
    w.sync();
    return w.world();
}

bool made_earlier(const Collider2D* a, const Collider2D* b) { return a->creation_number() < b->creation_number(); }

void to_handles(const std::vector<Collider2D*>& colliders, std::vector<Ref<Collider2D>>& out) {
    out.clear();
    out.reserve(colliders.size());
    for (Collider2D* c : colliders) out.emplace_back(c);
}

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, uint32_t mask, std::vector<Collider2D*>& out) : _p(p), _mask(mask), _out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = collider_of(fixture);
        if (seen_by(_mask, *c) && fixture->TestPoint(_p)) _out.push_back(c);
        return true;
    }

private:
    b2Vec2 _p;
    uint32_t _mask;
    std::vector<Collider2D*>& _out;
};

class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(const b2CircleShape& circle, uint32_t mask, std::vector<Collider2D*>& out)
        : _circle(circle), _mask(mask), _out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = collider_of(fixture);
        if (!seen_by(_mask, *c)) return true;
        b2Transform identity;
        identity.SetIdentity();
        if (b2TestOverlap(&_circle, 0, fixture->GetShape(), 0, identity, identity)) _out.push_back(c);
        return true;
    }

private:
    const b2CircleShape& _circle;
    uint32_t _mask;
    std::vector<Collider2D*>& _out;
};

class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(uint32_t mask, float length, const std::vector<Collider2D*>& inside, std::vector<RaycastHit2D>& out)
        : _mask(mask), _length(length), _inside(inside), _out(out) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = collider_of(fixture);
        if (seen_by(_mask, *c) && std::find(_inside.begin(), _inside.end(), c) == _inside.end())
            _out.push_back({Ref<Collider2D>(c), {point.x, point.y}, {normal.x, normal.y}, fraction * _length});
        return 1.0f;  // keep the whole length: every hit is wanted
    }

private:
    uint32_t _mask;
    float _length;
    const std::vector<Collider2D*>& _inside;
    std::vector<RaycastHit2D>& _out;
};

void point_hits(b2World& world, Vec2 p, uint32_t mask, std::vector<Collider2D*>& out) {
    out.clear();
    PointQuery query({p.x, p.y}, mask, out);
    b2AABB box;
    box.lowerBound.Set(p.x - NO_EXTENT, p.y - NO_EXTENT);
    box.upperBound.Set(p.x + NO_EXTENT, p.y + NO_EXTENT);
    world.QueryAABB(&query, box);
    std::sort(out.begin(), out.end(), made_earlier);
}

void ray_hits(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::vector<RaycastHit2D>& out) {
    out.clear();
    b2World& world = synced_world();
    std::vector<Collider2D*> inside;
    point_hits(world, origin, mask, inside);
    for (Collider2D* c : inside) out.push_back({Ref<Collider2D>(c), origin, {}, 0.0f});
    const float length =
        std::min(std::isfinite(distance) ? distance : Physics2D::MAX_DISTANCE, Physics2D::MAX_DISTANCE);
    const float extent = direction.length();
    if (!(extent > NO_EXTENT) || !(length > NO_EXTENT)) return;
    const Vec2 end = origin + direction * (length / extent);
    RayQuery query(mask, length, inside, out);
    world.RayCast(&query, {origin.x, origin.y}, {end.x, end.y});
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return made_earlier(a.collider.get(), b.collider.get());
    });
}

}  // namespace

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    std::vector<RaycastHit2D> hits;
    ray_hits(origin, direction, distance, mask, hits);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::raycast_all(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    std::vector<RaycastHit2D> hits;
    ray_hits(origin, direction, distance, mask, hits);
    return hits;
}

RaycastHit2D Physics2D::raycast(const Ray& ray, float distance, uint32_t mask) {
    return raycast(ray.origin.xy(), ray.direction.xy(), distance, mask);
}

std::vector<RaycastHit2D> Physics2D::raycast_all(const Ray& ray, float distance, uint32_t mask) {
    return raycast_all(ray.origin.xy(), ray.direction.xy(), distance, mask);
}

Ref<Collider2D> Physics2D::overlap_point(Vec2 point, uint32_t mask) {
    std::vector<Collider2D*> hits;
    point_hits(synced_world(), point, mask, hits);
    return hits.empty() ? nullptr : hits.front();
}

void Physics2D::overlap_point_all(Vec2 point, uint32_t mask, std::vector<Ref<Collider2D>>& out) {
    std::vector<Collider2D*> hits;
    point_hits(synced_world(), point, mask, hits);
    to_handles(hits, out);
}

std::vector<Ref<Collider2D>> Physics2D::overlap_circle_all(Vec2 center, float radius, uint32_t mask) {
    std::vector<Ref<Collider2D>> out;
    overlap_circle_all(center, radius, mask, out);
    return out;
}

void Physics2D::overlap_circle_all(Vec2 center, float radius, uint32_t mask, std::vector<Ref<Collider2D>>& out) {
    b2World& world = synced_world();
    radius = std::max(radius, 0.0f);
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    std::vector<Collider2D*> hits;
    CircleQuery query(circle, mask, hits);
    b2AABB box;
    box.lowerBound.Set(center.x - radius - NO_EXTENT, center.y - radius - NO_EXTENT);
    box.upperBound.Set(center.x + radius + NO_EXTENT, center.y + radius + NO_EXTENT);
    world.QueryAABB(&query, box);
    std::sort(hits.begin(), hits.end(), [center](const Collider2D* a, const Collider2D* b) {
        const float da = (a->world_center() - center).sqr_length(), db = (b->world_center() - center).sqr_length();
        if (da != db) return da < db;
        return made_earlier(a, b);
    });
    to_handles(hits, out);
}

int Physics2D::collider_count() {
    auto& w = detail::PhysicsWorld2D::get();
    w.sync();
    return w.shape_count();
}

}  // namespace engine
