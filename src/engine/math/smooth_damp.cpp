#include "engine/math/smooth_damp.h"

#include <algorithm>

namespace engine {

float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time, float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float max_change = max_speed * smooth_time;
    const float change = std::clamp(current - target, -max_change, max_change);
    const float clamped_target = current - change;
    const float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * k;
    float out = clamped_target + (change + temp) * k;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace engine
