#pragma once
// The game's authored content, registered with the engine: the scene builders ("Game", "LoadingScene",
// "ContactSheet")
// and the object templates under their resource paths; and the game world, registered with the framework.

namespace content {

inline constexpr const char* GAME_SCENE = "Game";
inline constexpr const char* LOADING_SCENE = "LoadingScene";
// The template a scene change through the loading scene is made from.
inline constexpr const char* SCENE_TRANSITION_PATH = "Prefabs/SceneTransition";

// Registers every scene builder and template. Safe to call again (later calls change nothing).
void register_game_content();

}  // namespace content
