#include "presentation/visual/bezier_spline.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/transform.h"
#include "presentation/visual/bezier.h"

using engine::Vec3;

void BezierSpline::set_Loop(bool value) {
    _loop = value;
    if (value && !_modes.empty() && !points.empty()) {
        _modes.back() = _modes.front();
        SetControlPoint(0, points[0]);
    }
}

int BezierSpline::curve_at(float& t) const {
    if (t >= 1.0f) {
        t = 1.0f;
        return ControlPointCount() - 4;
    }
    t = (t > 0.0f ? t : 0.0f) * static_cast<float>(CurveCount());
    const int i = static_cast<int>(t);
    t -= static_cast<float>(i);
    return i * 3;
}

Vec3 BezierSpline::GetPoint(float t) const {
    if (CurveCount() < 1) return transform().transform_point(points.empty() ? Vec3{} : points[0]);
    const int i = curve_at(t);
    return transform().transform_point(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], t));
}

Vec3 BezierSpline::GetVelocity(float t) const {
    if (CurveCount() < 1) return {};
    const int i = curve_at(t);
    const Vec3 d = Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], t);
    return transform().transform_point(d) - transform().position();
}

Vec3 BezierSpline::GetControlPoint(int index) const {
    assert(index >= 0 && index < ControlPointCount() && "spline point index out of range");
    return points[static_cast<size_t>(index)];
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    const int m = (index + 1) / 3;
    assert(index >= 0 && m < static_cast<int>(_modes.size()) && "spline point index out of range");
    return _modes[static_cast<size_t>(m)];
}

void BezierSpline::SetControlPoint(int index, Vec3 point) {
    const int n = ControlPointCount();
    assert(index >= 0 && index < n && "spline point index out of range");
    if (index % 3 == 0) {
        const Vec3 delta = point - points[index];
        if (_loop && n >= 4) {
            if (index == 0) {
                points[1] += delta;
                points[n - 2] += delta;
                points[n - 1] = point;
            } else if (index == n - 1) {
                points[0] = point;
                points[1] += delta;
                points[index - 1] += delta;
            } else {
                points[index - 1] += delta;
                points[index + 1] += delta;
            }
        } else {
            if (index > 0) points[index - 1] += delta;
            if (index + 1 < n) points[index + 1] += delta;
        }
    }
    points[index] = point;
    enforce_mode(index);
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int m = (index + 1) / 3;
    const int last = static_cast<int>(_modes.size()) - 1;
    assert(index >= 0 && m <= last && "spline point index out of range");
    _modes[m] = mode;
    if (_loop) {
        if (m == 0)
            _modes[last] = mode;
        else if (m == last)
            _modes[0] = mode;
    }
    enforce_mode(index);
}

void BezierSpline::enforce_mode(int index) {
    const int n = ControlPointCount();
    const int m = (index + 1) / 3;
    const int last = static_cast<int>(_modes.size()) - 1;
    if (m > last || n < 4) return;
    const BezierControlPointMode mode = _modes[m];
    if (mode == BezierControlPointMode::Free || (!_loop && (m == 0 || m == last))) return;
    const int c = m * 3;
    int fixed;
    int enforced;
    if (index <= c) {
        fixed = c - 1 < 0 ? n - 2 : c - 1;
        enforced = c + 1 >= n ? 1 : c + 1;
    } else {
        fixed = c + 1 >= n ? 1 : c + 1;
        enforced = c - 1 < 0 ? n - 2 : c - 1;
    }
    const Vec3 middle = points[c];
    Vec3 tangent = middle - points[fixed];
    if (mode == BezierControlPointMode::Aligned)
        tangent = tangent.normalized() * Vec3::distance(middle, points[enforced]);
    points[enforced] = middle + tangent;
}

void BezierSpline::AddCurve() {
    assert(!points.empty() && !_modes.empty() && "AddCurve needs a spline with points; call Reset first");
    const Vec3 last = points.back();
    points.push_back(last + Vec3{1, 0, 0});
    points.push_back(last + Vec3{2, 0, 0});
    points.push_back(last + Vec3{3, 0, 0});
    _modes.push_back(_modes.back());
    enforce_mode(ControlPointCount() - 4);
    if (_loop) {
        points.back() = points.front();
        _modes.back() = _modes.front();
        enforce_mode(0);
    }
}

void BezierSpline::Reset() {
    points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    _modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}
