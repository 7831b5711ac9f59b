#pragma once
// Bezier: points and first derivatives of quadratic and cubic Bezier curves. t is clamped to [0, 1],
// except in the quadratic derivative, which takes t as given.
#include "engine/math/vector.h"

class Bezier {
public:
    // (1 − t)² p0 + 2 (1 − t) t p1 + t² p2
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    // 2 (1 − t)(p1 − p0) + 2 t (p2 − p1), t unclamped
    static engine::Vec3 GetFirstDerivative(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    // (1 − t)³ p0 + 3 (1 − t)² t p1 + 3 (1 − t) t² p2 + t³ p3
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
    // 3 (1 − t)² (p1 − p0) + 6 (1 − t) t (p2 − p1) + 3 t² (p3 − p2)
    static engine::Vec3 GetFirstDerivative(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
};
