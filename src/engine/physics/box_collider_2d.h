#pragma once
// A rectangle collider of a size (full width and height in local units), centred on the offset.
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return _size; }
    void set_size(Vec2 size);

protected:
    bool build_world_shape(const Mat4& local_to_world, detail::WorldShape& out) const override;

private:
    Vec2 _size{1.0f, 1.0f};
};

}  // namespace engine
