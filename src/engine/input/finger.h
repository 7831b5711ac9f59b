#pragma once
// One finger on the screen (or the mouse button held down), as the gesture layer reports it.
// Screen positions are engine screen pixels (origin bottom-left, y up; see platform/screen.h).
#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

class Camera;

// Names one press of one finger, for keeping past an event: Fingers::find gives that finger while the
// press lasts and nothing afterwards (a later press of the same index has another id). Empty: no press.
struct FingerId {
    uint64_t press = 0;

    explicit operator bool() const { return press != 0; }
    bool operator==(const FingerId&) const = default;
};

struct Finger {
    // This press; a new one each time a finger goes down.
    FingerId id;
    // Lowest index not used by another touching finger when it went down; reused after it lifts.
    int index = 0;
    // The source's id of the pointer that drives this finger.
    int pointer_id = 0;
    Vec2 screen_position;
    // Where the finger was at the start of this frame (equals screen_position on its first frame).
    Vec2 last_screen_position;
    Vec2 start_screen_position;
    // Unscaled seconds since the finger went down.
    float age = 0.0f;
    // 1 for a single tap, 2 for a double tap, ...; kept until the finger's next tap.
    int tap_count = 0;
    // Whether the finger went down over an interface element; fixed at finger-down.
    bool start_over_interface = false;
    // True from finger-down until the frame it lifts.
    bool touching = false;
    // Largest distance from the start position so far, in density-independent pixels.
    float max_travel = 0.0f;

    Vec2 screen_delta() const { return screen_position - last_screen_position; }
    // This frame's movement in density-independent pixels (pixels at 160 dpi).
    Vec2 scaled_delta() const;
    // The world point under the finger, `distance` in front of `camera` (the main camera when nullptr);
    // the origin when there is no camera.
    Vec3 world_position(float distance, const Camera* camera = nullptr) const;
};

}  // namespace engine
