#pragma once
// A circle collider. With a non-uniform scale the radius follows the larger of the x and y scales.
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return _radius; }
    void set_radius(float radius);

protected:
    bool build_world_shape(const Mat4& local_to_world, detail::WorldShape& out) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
