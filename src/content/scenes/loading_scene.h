#pragma once
// "LoadingScene": the screen shown while the game scene builds in the background.
namespace engine {
class Scene;
}

namespace content {

void build_loading_scene(engine::Scene& scene);

}  // namespace content
