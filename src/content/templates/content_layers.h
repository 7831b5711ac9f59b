#pragma once
// The layers the game's content is built on: physics layers of its colliders (what each hit test sees)
// and the sorting layers its sprites draw on.
namespace content {

// Physics layer ids; name_layers() gives them their names.
inline constexpr int PATIENT_LAYER = 8;   // "Patient": waiting animals and the patient in the chair
inline constexpr int TOOTH_LAYER = 9;     // "Tooth"
inline constexpr int TOOL_LAYER = 10;     // "Tool": pickable tray tools
inline constexpr int GARBAGE_LAYER = 11;  // "Garbage"
inline constexpr int TARGET_LAYER = 12;   // "Target": gum-surgery targets
inline constexpr int PLATE_LAYER = 13;    // "Plate": the garbage plate
inline constexpr int XRAY_LAYER = 14;     // "XRay": the x-ray tool's window
inline constexpr int PROP_LAYER = 15;     // "Prop": hallway things that answer a tap

// Names the physics layers above (a fresh engine context has none, so scene builders call this again) and
// adds the sorting layers "Background", "Player", "Front" and "Tools" (the tray and a held tool), in
// drawing order.
void name_layers();

}  // namespace content
