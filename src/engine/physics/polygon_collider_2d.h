#pragma once
// A convex polygon collider of up to 8 points in local units (around the offset). Points that are not
// convex are replaced by their convex hull; a hull of more than 8 points, or one without area, makes
// the collider take part in no query (logged once per change of points).
#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return _points; }
    void set_points(std::vector<Vec2> points);

protected:
    bool build_world_shape(const Mat4& local_to_world, detail::WorldShape& out) const override;

private:
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable bool _reported = false;
};

}  // namespace engine
