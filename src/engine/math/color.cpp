#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 Color32::from(Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace engine
