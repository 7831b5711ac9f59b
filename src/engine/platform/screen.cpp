#include "engine/platform/screen.h"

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

}  // namespace engine
