#include "engine/platform/screen.h"

#include <cassert>

#include "engine/scene/frame_loop.h"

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

void Screen::reset() { *this = Screen(); }

Screen& screen() {
    static Screen* instance = [] {
        // Never destroyed: scene objects torn down at exit still call into it.
        static Screen& s = *new Screen;
        frame_loop().add_reset_hook([] { s.reset(); });
        return &s;
    }();
    return *instance;
}

}  // namespace engine
