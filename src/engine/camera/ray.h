#pragma once
// A half-line in world space.
#include "engine/math/vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
