#pragma once
// Taps interface objects through the gesture layer, one at a time, exactly as a finger script does: each
// tap is its own little script whose target is resolved when it starts, and frames run (through the
// caller's step) until its finger has lifted. Unresolved targets fail the test.
#include <functional>
#include <string>

#include "engine/math/vector.h"

namespace testing_support {

class ScriptedFinger {
public:
    // `step` runs one frame of the game or the engine under test.
    explicit ScriptedFinger(std::function<void()> step) : _step(std::move(step)) {}

    // Taps the object at `path` ("Root/Child/...") and runs frames until the finger has lifted; false
    // (with a test failure) when the path does not resolve.
    bool tap(const std::string& path);
    // Taps a screen point (pixels from the top-left).
    bool tap(engine::Vec2 top_left);

private:
    bool play(const std::string& script_json);

    std::function<void()> _step;
};

}  // namespace testing_support
