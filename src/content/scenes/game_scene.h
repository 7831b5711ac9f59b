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

}  // namespace content
