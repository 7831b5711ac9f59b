#pragma once
// Where the autoplay bot takes the x-ray and the gum-surgery tools: the x-ray sweeps the patient's mouth
// row by row as a child searching would, the syringe goes to its marked spot, the scalpel strokes the
// marker, each cotton-wool piece rests on the pus until it is well soaked and is let go there, and the
// antiseptic goes onto the cut.
#include <optional>

#include "app/autoplay/tool_target.h"

class DentalTool;
class Treatment;

namespace app::autoplay {

// A cotton-wool piece this soaked is let go (the game then puts it on the plate).
inline constexpr float COTTONWOOL_LIFT_AT = 0.8f;

// The target of an x-ray or gum-surgery `tool`; nullopt for any other tool or when the close-up lacks
// what the tool needs.
std::optional<ToolTarget> gum_surgery_target(const DentalTool& tool, const Treatment& treatment, int sweep_step);

// A cotton-wool piece still in the tray's dish, or nullptr.
const engine::GameObject* cottonwool_piece_to_pick(const Treatment& treatment);

}  // namespace app::autoplay
