#pragma once
// What the autoplay bot sees of the running game, read-only: the game state, the treatment and its
// teeth, tools and patient, the play window, and where a world point or an interface element is on the
// screen. Nothing here changes the game.
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "world/game_state.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class DentalTool;
class PlayWindow;
class Treatment;

namespace app::autoplay {

std::optional<Vesper::World::GameState> game_state();
// The treatment of the game scene; nullptr before the scene has one.
const Treatment* scene_treatment();
const PlayWindow* play_window();

// The first enabled 2D collider in `object`'s tree, active objects only, whose layer is in `mask` (0: any).
const engine::Collider2D* find_collider(const engine::GameObject& object, uint32_t mask = 0);
// The world point a collider's shape is centred on (its offset in the object's placement).
engine::Vec3 collider_point(const engine::Collider2D& collider);
// Where a child would touch `object`: its collider of `mask` when it has one, else its position.
engine::Vec3 touch_point(const engine::GameObject& object, uint32_t mask = 0);

// Every active tool of `type` in the game scene, in scene order.
std::vector<const DentalTool*> tools_of_type(int32_t type);

// Screen pixels from the top-left corner of a world point, through the main camera; nullopt without one.
std::optional<engine::Vec2> screen_point(engine::Vec3 world);
// The screen point (from the top-left) of an interface element's centre, nullopt when it is not shown.
std::optional<engine::Vec2> interface_point(const engine::GameObject& element);
// Screen pixels (from the top-left, so y grows downwards) that one world unit along x and along y spans
// at `world` through the main camera; nullopt without a camera.
std::optional<engine::Vec2> pixels_per_unit(engine::Vec3 world);

}  // namespace app::autoplay
