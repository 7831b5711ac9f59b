#pragma once
// 4x4 column-major matrices for placement (translation, rotation, scale) and projection.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);
    static Mat4 perspective(float fov_y_degrees, float aspect, float near, float far);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 multiply_point(Vec3 p) const;   // with perspective divide
    Vec3 multiply_vector(Vec3 v) const;  // no translation
    Mat4 inverse() const;
};

}  // namespace engine
