#pragma once
// "ContactSheet": every animal side by side, waiting as in the hallway and in the chair with its mouth
// open, boys in the top row and girls below, for looking over the art (`fangwick --screenshot FILE
// --scene ContactSheet --size 4480x1280`). It runs none of the game.
namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* CONTACT_SHEET_SCENE = "ContactSheet";

void build_contact_sheet_scene(engine::Scene& scene);

}  // namespace content
