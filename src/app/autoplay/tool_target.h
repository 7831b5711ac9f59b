#pragma once
// Where the autoplay bot's finger goes in the surgery, decided from what is on the screen: which tray
// object to put the finger on for the highlighted tool, and where the held tool's working point must go
// next (the next tooth still to treat, the bowl for an empty spoon, the next bit of garbage or the plate,
// the patient for tools put on the patient, a veneer's or a brace's own tooth, a sweep of the mouth for the
// x-ray, the markers and the pus of the gum-surgery close-up).
#include <optional>

#include "engine/math/vector.h"

namespace engine {
class GameObject;
}
namespace Vesper::World {
class TouchController;
}
class DentalTool;
class Treatment;

namespace app::autoplay {

struct ToolTarget {
    engine::Vec3 point;
    // The tool acts when it is let go there (the napkin on the patient); others act while held.
    bool lift_there = false;
    // Worked with up-and-down strokes (the scalpel opens the cut only so), not side to side.
    bool stroke = false;
    // One point of a sweep: once there, the finger goes on to the sweep's next point.
    bool sweep = false;
};

// Whether the treatment asks for a tool now: an entry of the procedure is under way and the tray is on
// screen (between two groups the last tool stays highlighted while the tray changes).
bool asks_for_a_tool(const Treatment& treatment);

// The object to press for the treatment's next tool: the tool itself, a veneer still in the holder for
// one of its teeth, or a brace not yet on a tooth. nullptr when there is none.
const engine::GameObject* tool_to_pick(const Treatment& treatment);

// Where the held `tool` must go now; nullopt when there is nothing left for it to do. `sweep_step` counts
// the points of a sweep reached so far (the x-ray searches the mouth corner to corner).
std::optional<ToolTarget> tool_target(const DentalTool& tool, const Treatment& treatment,
                                      const Vesper::World::TouchController& touch, int sweep_step = 0);

// The world point every hit test of a held tool uses: its apply pivot, or its position without one.
engine::Vec3 working_point(const DentalTool& tool);

}  // namespace app::autoplay
