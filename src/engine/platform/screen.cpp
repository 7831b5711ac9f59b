#include "engine/platform/screen.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Screen::set_size(int width, int height) {
    assert(width > 0 && height > 0 && "the screen needs at least one pixel each way");
    _width = width;
    _height = height;
}

void Screen::set_dpi(float dpi) {
    assert(dpi > 0.0f && "the screen density must be positive");
    _dpi = dpi;
}

void Screen::set_safe_insets(Insets insets) {
    _insets = {std::max(insets.top, 0), std::max(insets.right, 0), std::max(insets.bottom, 0),
               std::max(insets.left, 0)};
}

Rect Screen::safe_rect() const {
    const float w = static_cast<float>(_width);
    const float h = static_cast<float>(_height);
    const auto held = [](int inset, float side) { return std::min(static_cast<float>(inset), side * MAX_INSET_SHARE); };
    const Vec2 lo{held(_insets.left, w), held(_insets.bottom, h)};
    const Vec2 hi{w - held(_insets.right, w), h - held(_insets.top, h)};
    return Rect::from_min_max(lo, hi);
}

}  // namespace engine
