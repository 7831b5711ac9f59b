#include "engine/core/clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

int64_t Clock::advance(float unscaled_seconds) {
    _unscaled_delta = std::max(0.0f, unscaled_seconds);
    _delta = std::min(_unscaled_delta, _maximum_delta) * _time_scale;
    _smooth_delta = _frame_count == 0 ? _delta : _smooth_delta + (_delta - _smooth_delta) * 0.2f;
    _time += _delta;
    _unscaled_time += _unscaled_delta;
    ++_frame_count;
    _fixed_accumulator += _delta;
    // A small tolerance keeps a frame that is an exact multiple of the step from losing one to rounding.
    const double due = std::floor((_fixed_accumulator + 1e-7) / _fixed_delta);
    if (due >= static_cast<double>(MAX_FIXED_STEPS_PER_FRAME)) {
        _fixed_accumulator = 0.0;
        return MAX_FIXED_STEPS_PER_FRAME;
    }
    const auto steps = static_cast<int64_t>(due);
    _fixed_accumulator -= static_cast<double>(steps) * _fixed_delta;
    return steps;
}

void Clock::set_time_scale(float scale) {
    if (!std::isfinite(scale)) {
        log::error("Time scale " + std::to_string(scale) + " refused; it stays " + std::to_string(_time_scale));
        return;
    }
    _time_scale = std::clamp(scale, 0.0f, MAX_TIME_SCALE);
}

void Clock::set_fixed_delta_time(float seconds) { _fixed_delta = std::max(0.0001f, seconds); }

void Clock::reset() { *this = Clock(); }

Clock& clock() {
    static Clock instance;
    return instance;
}

}  // namespace engine
