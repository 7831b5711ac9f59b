#pragma once
// The pointing fingers of the "Game" scene: the ToolTutorial's and the HallwayHint's, each with its finger
// sprite, hidden until shown.
class HallwayHint;
class ToolTutorial;

namespace content {

inline constexpr const char* TUTORIAL_FINGER_SPRITE = "Surgery/Tutorial/finger";

// Builds the tutorial at the top of the scene.
ToolTutorial* build_tool_tutorial();
// Builds the hallway's hint at the top of the scene.
HallwayHint* build_hallway_hint();

}  // namespace content
