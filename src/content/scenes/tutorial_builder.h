#pragma once
// The pointing finger of the "Game" scene: a ToolTutorial with its finger sprite, hidden until shown.
class ToolTutorial;

namespace content {

inline constexpr const char* TUTORIAL_FINGER_SPRITE = "Surgery/Tutorial/finger";

// Builds the tutorial at the top of the scene.
ToolTutorial* build_tool_tutorial();

}  // namespace content
