#pragma once
// MinMax: a configured range of two floats, and the slider annotation that goes with it.
#include <cmath>
#include <tuple>

#include "engine/core/record.h"

// A configured range (a camera's scale range, a particle burst's count range).
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    // True when both ends are within 0.001 of zero: the range was left unset.
    bool IsZero() const { return std::fabs(min) < 0.001f && std::fabs(max) < 0.001f; }

    static constexpr auto fields() {
        return std::tuple{engine::field("min", &MinMax::min), engine::field("max", &MinMax::max)};
    }
};

// Marks a configured MinMax with the bounds an editor slider would offer. Tools may read it; the game
// itself never does.
class MinMaxSliderAttribute {
public:
    constexpr MinMaxSliderAttribute(float min_, float max_) : _min(min_), _max(max_) {}
    constexpr float min() const { return _min; }
    constexpr float max() const { return _max; }

private:
    float _min;
    float _max;
};
