#pragma once
// What the touch handling asks the rest of the game: the game state, whether touches must be ignored
// now, and whether the camera system is moving the camera. One place, so the hallway code stays plain.
#include "engine/camera/camera.h"
#include "engine/scene/handle.h"
#include "world/game_state.h"

namespace dental_detail {

// Whether a level runtime exists and is in `state`.
bool game_state_is(Vesper::World::GameState state);
bool has_runtime();
// The game is paused for input (S.paused).
bool paused();
// The parental gate is showing.
bool popup_active();
// A dialog of the play window is shown.
bool dialog_visible();
// The camera rig's main camera, else the engine's main camera; empty without one.
engine::Ref<engine::Camera> main_camera();
// The camera system tweens the camera between views.
bool camera_system_is_tweening();
// Something stands between the child and the game world: no runtime, a dialog, the parental gate, a pause,
// a scene transition or a camera move.
bool interface_busy();

}  // namespace dental_detail
