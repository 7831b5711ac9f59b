#pragma once
// The critically damped smoothing step the game uses to follow targets.
#include <limits>

namespace engine {

// One step from `current` towards `target`; `velocity` is carried between calls.
// `smooth_time` is about the time to reach the target; `max_speed` caps the speed.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = std::numeric_limits<float>::infinity());

}  // namespace engine
