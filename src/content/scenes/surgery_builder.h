#pragma once
// The surgery's parts of the "Game" scene: the tool tray (a DentalTools) with every tool, both slot rows,
// the bowl, the veneer holder with its slots and the brace pieces; the x-ray tool beside the patient; the
// garbage plate; the gum-surgery close-up; and the Treatment that walks a patient's procedure with them.
#include <string_view>

class Treatment;

namespace content {

// The tray's object names: a procedure names a tool by the lower-cased name of its object.
inline constexpr std::string_view TRAY = "Tray";
inline constexpr std::string_view GARBAGE_PLATE = "GarbagePlate";

// Builds the tray, the x-ray tool, the plate, the close-up and the treatment at the top of the scene.
Treatment* build_surgery();

}  // namespace content
