#pragma once
// BezierSpline: a chain of cubic Bezier curves in the component's local space. Curve k uses points
// 3k .. 3k + 3, so neighbouring curves share an end point; each end point has a mode that ties its two
// handles together. A fresh component holds one curve from (1, 0, 0) to (4, 0, 0) (the Reset shape).
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

// How the two handles around an end point follow each other when one moves.
enum class BezierControlPointMode : int32_t {
    Free = 0,      // independent
    Aligned = 1,   // on one line through the end point, each keeping its own distance
    Mirrored = 2,  // on one line at equal distances
};

class BezierSpline : public engine::Component {
public:
    BezierSpline() { Reset(); }

    // 3 × curves + 1 points. Edit through SetControlPoint to keep the modes in force.
    std::vector<engine::Vec3> points;

    // The last end point coincides with the first. Setting true closes the chain.
    bool Loop() const { return _loop; }
    void set_Loop(bool value);
    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    // World point at t in [0, 1] over the whole chain (t ≥ 1: the last point, below 0: the first).
    // Without a whole curve: the first point (or the local origin) in world space.
    engine::Vec3 GetPoint(float t) const;
    // The chain's derivative at t, as a world-space direction.
    engine::Vec3 GetVelocity(float t) const;
    engine::Vec3 GetDirection(float t) const { return GetVelocity(t).normalized(); }

    engine::Vec3 GetControlPoint(int index) const;
    // Moves a point; an end point drags its handles along. Then the mode at `index` is enforced.
    void SetControlPoint(int index, engine::Vec3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);

    // Appends a curve of three points 1, 2 and 3 units along x past the last point.
    void AddCurve();
    // Back to one curve (1, 0, 0) .. (4, 0, 0) with free end points.
    void Reset();

private:
    // Index of the first point of the curve that `t` falls in; `t` becomes the local parameter.
    int curve_at(float& t) const;
    void enforce_mode(int index);

    std::vector<BezierControlPointMode> _modes;
    bool _loop = false;
};
