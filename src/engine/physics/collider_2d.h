#pragma once
// 2D colliders: shapes on a scene object that the 2D queries (physics_2d.h) can find.
//
// A collider follows its object's placement (position, rotation about z, scale) and is part of the
// queries exactly while it is enabled on an active object in a scene; its layer is the object's layer.
// Placements are read when a query runs, so a query always sees where the objects are now.
#include <array>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

class b2Fixture;

namespace engine {

namespace detail {
// A collider's shape in world coordinates, as the physics world stores it.
struct WorldShape {
    static constexpr int MAX_POINTS = 8;
    enum class Kind { Circle, Polygon } kind = Kind::Circle;
    Vec2 center;  // circle centre, or polygon centroid
    float radius = 0.0f;
    std::array<Vec2, MAX_POINTS> points{};
    int count = 0;
};
class PhysicsWorld2D;
}  // namespace detail

class Collider2D : public Component {
public:
    // Where the shape sits in the object's local space.
    Vec2 offset() const { return _offset; }
    void set_offset(Vec2 offset);

    // The centre of the shape in world space as of the last query (used to order circle queries).
    Vec2 world_center() const { return _shape.center; }
    // Colliders made earlier have a smaller number; it breaks ties between equally near hits.
    uint64_t creation_number() const { return _creation_number; }

protected:
    Collider2D();
    Collider2D(const Collider2D& other);
    // The shape in world space for the object's local-to-world matrix; false when it has no area
    // (it then takes part in no query).
    virtual bool build_world_shape(const Mat4& local_to_world, detail::WorldShape& out) const = 0;
    // A setting of the shape changed: rebuild it before the next query.
    void shape_changed();

    void on_enable() override;
    void on_disable() override;

private:
    friend class detail::PhysicsWorld2D;
    Vec2 _offset;
    uint64_t _creation_number;
    // Mirror in the physics world, owned by it while the collider is enabled.
    b2Fixture* _fixture = nullptr;
    bool _dirty = true;
    Mat4 _synced_matrix;
    detail::WorldShape _shape;
};

}  // namespace engine
