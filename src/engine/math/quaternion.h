#pragma once
// Rotations as unit quaternions (x, y, z, w). Euler angles are degrees, applied z, then x, then y.
#include "engine/math/vector.h"

namespace engine {

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    static Quat euler(float x_deg, float y_deg, float z_deg);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    static Quat angle_axis(float degrees, Vec3 axis);
    // Rotation whose forward (z) axis points along `forward` with `up` as near to its y axis as possible.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);
    static Quat nlerp(Quat a, Quat b, float t);
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);

    // Euler angles in degrees, each in [0, 360).
    Vec3 euler_angles() const;
    Quat normalized() const;
    Quat inverse() const { return {-x, -y, -z, w}; }

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
};

}  // namespace engine
