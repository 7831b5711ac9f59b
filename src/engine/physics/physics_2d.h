#pragma once
// Queries over the enabled 2D colliders, filtered by a layer mask (physics layers, layers.h).
//
// A ray with no extent in the x-y plane (zero length, or a 3D ray along the z axis such as an
// orthographic camera's screen ray) is a point query at its origin. Colliders that contain a ray's
// origin are hit at distance 0. Hits come nearest first; equal distances in the order the colliders
// were made. Results are handles: one whose collider has been destroyed since reads as empty.
#include <cstdint>
#include <vector>

#include "engine/camera/ray.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/scene/handle.h"

namespace engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;  // zero for hits at the origin
    float distance = 0.0f;

    // A hit whose collider is still there.
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    // Rays longer than this are cut to it.
    static constexpr float MAX_DISTANCE = 1.0e6f;

    // From `origin` along `direction` (any length; only its direction counts) for `distance` units.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = MAX_DISTANCE,
                                uint32_t mask = PhysicsLayers::ALL);
    static std::vector<RaycastHit2D> raycast_all(Vec2 origin, Vec2 direction, float distance = MAX_DISTANCE,
                                                 uint32_t mask = PhysicsLayers::ALL);
    // The x-y part of a 3D ray: from its origin's x, y along its direction's x, y, for `distance` in the plane.
    static RaycastHit2D raycast(const Ray& ray, float distance, uint32_t mask = PhysicsLayers::ALL);
    static std::vector<RaycastHit2D> raycast_all(const Ray& ray, float distance, uint32_t mask = PhysicsLayers::ALL);

    // Colliders containing the point, in the order they were made.
    static Ref<Collider2D> overlap_point(Vec2 point, uint32_t mask = PhysicsLayers::ALL);
    static void overlap_point_all(Vec2 point, uint32_t mask, std::vector<Ref<Collider2D>>& out);

    // Colliders overlapping the circle (touching counts), nearest shape centre first.
    static std::vector<Ref<Collider2D>> overlap_circle_all(Vec2 center, float radius,
                                                           uint32_t mask = PhysicsLayers::ALL);
    static void overlap_circle_all(Vec2 center, float radius, uint32_t mask, std::vector<Ref<Collider2D>>& out);

    // Number of colliders taking part in queries (enabled, with a shape that has area).
    static int collider_count();
};

}  // namespace engine
