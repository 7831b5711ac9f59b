#pragma once
// Internal: the Box2D world that mirrors the enabled 2D colliders. Colliders register while enabled;
// each query first brings the mirror up to date with the colliders' placements.
#include <memory>
#include <span>
#include <vector>

#include "engine/context/engine_key.h"
#include "engine/physics/collider_2d.h"

class b2World;

namespace engine::detail {

class PhysicsWorld2D {
public:
    // The engine context's world.
    static PhysicsWorld2D& get();
    explicit PhysicsWorld2D(EngineKey);
    ~PhysicsWorld2D();

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void mark_dirty() { _dirty = true; }
    // Rebuilds the shapes of colliders whose placement or settings changed since the last sync.
    void sync();

    b2World& world() { return *_world; }
    int shape_count() const;
    // Numbers colliders in the order they were made (ties in query results go to the older one).
    uint64_t next_creation_number() { return ++_created; }

private:
    void rebuild(Collider2D& collider, const Mat4& matrix);
    void drop_fixture(Collider2D& collider);

    std::unique_ptr<b2World> _world;  // a static body per collider, its shape in world coordinates
    std::vector<Collider2D*> _colliders;
    uint64_t _synced_transform_changes = ~0ull;
    bool _dirty = true;
    uint64_t _created = 0;
};

// Fills `out` with the convex hull of `points` (world coordinates); false when the hull has no area or
// more than WorldShape::MAX_POINTS corners (`too_many` then says which).
bool make_convex_polygon(std::span<const Vec2> points, WorldShape& out, bool& too_many);

}  // namespace engine::detail
