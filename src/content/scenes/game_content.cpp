#include "content/scenes/game_content.h"

#include "content/scenes/game_scene.h"
#include "content/scenes/loading_scene.h"
#include "engine/scene/scene.h"

namespace content {

void register_game_content() {
    engine::SceneManager& scenes = engine::scenes();
    if (!scenes.has_builder(GAME_SCENE)) scenes.register_builder(GAME_SCENE, build_game_scene);
    if (!scenes.has_builder(LOADING_SCENE)) scenes.register_builder(LOADING_SCENE, build_loading_scene);
}

}  // namespace content
