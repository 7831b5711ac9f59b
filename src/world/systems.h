#pragma once
// Systems: the per-frame update of the game-flow systems and their common clear.
namespace Vesper::World {

class Systems {
public:
    // Longest real time the timelines advance in one frame.
    static constexpr float MAX_TIMELINE_STEP = 0.2f;

    // The timelines on unscaled time (clamped), the due delayed calls on scaled time, the camera follow.
    static void update();
    // The camera system, the delayed calls, the timelines.
    static void clear();
};

}  // namespace Vesper::World
