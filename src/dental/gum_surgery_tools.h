#pragma once
// What the gum-surgery tools do while held over the close-up's target (the touch handling calls this
// every frame their working point is on it): the syringe injects, the scalpel opens the cut as it is drawn
// up and down, a cotton-wool piece soaks up the pus, and the surgical antiseptic closes the cut.
#include "engine/math/vector.h"

class DentalTool;
class Treatment;
namespace Vesper::World {
class TouchController;
}

namespace gum_surgery_tools {

// A cotton-wool piece this soaked is not returned to the tray when let go but put on the garbage plate.
inline constexpr float COTTONWOOL_TO_PLATE = 0.75f;

// One frame of `tool` over the target; `drag` is the tool's world movement in this frame.
void apply(Vesper::World::TouchController& touch, DentalTool& tool, Treatment& treatment, engine::Vec2 drag);

// A soaked cotton-wool piece goes onto the garbage plate (shown for it) and can no longer be touched.
void put_on_plate(DentalTool& piece, Treatment* treatment);

}  // namespace gum_surgery_tools
