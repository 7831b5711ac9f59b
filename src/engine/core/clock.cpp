#include "engine/core/clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

int Clock::advance(float unscaled_seconds) {
    _unscaled_delta = std::max(0.0f, unscaled_seconds);
    _delta = std::min(_unscaled_delta, _maximum_delta) * _time_scale;
    _smooth_delta = _frame_count == 0 ? _delta : _smooth_delta + (_delta - _smooth_delta) * 0.2f;
    _time += _delta;
    _unscaled_time += _unscaled_delta;
    ++_frame_count;
    _fixed_accumulator += _delta;
    int steps = 0;
    // A small tolerance keeps a frame that is an exact multiple of the step from losing one to rounding.
    while (_fixed_accumulator + 1e-7 >= _fixed_delta) {
        _fixed_accumulator -= _fixed_delta;
        ++steps;
    }
    return steps;
}

void Clock::set_time_scale(float scale) {
    if (!std::isfinite(scale)) {
        log::error("Time scale " + std::to_string(scale) + " refused; it stays " + std::to_string(_time_scale));
        return;
    }
    _time_scale = scale < 0.0f ? 0.0f : scale;
}

void Clock::set_fixed_delta_time(float seconds) { _fixed_delta = std::max(0.0001f, seconds); }

void Clock::reset() { *this = Clock(); }

Clock& clock() {
    static Clock instance;
    return instance;
}

}  // namespace engine
