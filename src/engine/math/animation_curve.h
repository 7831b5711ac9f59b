#pragma once
// Curves authored as keyframes with tangents: scale-over-time graphs and custom tween eases.
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent holds the
// key's value until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;
    float out_tangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve ease_in_out(float t0, float v0, float t1, float v1);

    // Cubic Hermite interpolation between the neighbouring keys; before the first key the first value,
    // after the last key the last value. An empty curve is 0 everywhere.
    float evaluate(float time) const;

    // Inserts a key in time order; returns its index.
    int add_key(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
