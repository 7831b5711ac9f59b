#pragma once
// "Game": the one scene the whole game plays in. Its objects, in build order: the framework holder, the
// world (WorldAuthoring, SystemWideUpdates, Startup), the camera rig with the current camera view, the
// touch controller, the sound object, the effect factory with its limiters, the level root, the bin, the
// hallway's walk line and office entry, and the play window.
namespace engine {
class Scene;
}

namespace content {

void build_game_scene(engine::Scene& scene);

// The hallway's horizontal camera limits: soft (the rubber band starts) and hard (the rig stops).
struct HallwayLimits {
    static constexpr float MIN_X = 0.0f;
    static constexpr float MAX_X = 24.0f;
    static constexpr float ABSOLUTE_MIN_X = -4.0f;
    static constexpr float ABSOLUTE_MAX_X = 28.0f;
};

}  // namespace content
