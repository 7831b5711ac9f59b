#pragma once
// The boundary between input sources and the gesture layer. A source (a script of finger actions, SDL
// touch or mouse) reports pointers going down, moving and lifting; nothing above the gesture layer can
// tell sources apart. Positions are pixels from the screen's top-left corner, y down.
#include "engine/math/vector.h"

namespace engine {

class PointerInput {
public:
    virtual ~PointerInput() = default;
    virtual void press(int pointer_id, Vec2 top_left_pixels) = 0;
    virtual void move(int pointer_id, Vec2 top_left_pixels) = 0;
    virtual void release(int pointer_id, Vec2 top_left_pixels) = 0;
};

// Something that feeds pointers once per frame, just before the gesture layer raises its events.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual void feed(PointerInput& input) = 0;
};

}  // namespace engine
