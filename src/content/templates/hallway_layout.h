#pragma once
// Where things are in the hallway block (world units, block origin at the floor line's centre of the
// door end), for the scene's camera limits and walk line.
namespace content::hallway_layout {

inline constexpr float WIDTH = 56.0f;  // the wall from LEFT to LEFT + WIDTH
inline constexpr float LEFT = -12.0f;
inline constexpr float HEIGHT = 13.42f;
// The wall's sprites, side by side from LEFT, WIDTH / WALL_PIECES units each (each but the last reaches a
// little under the next, drawn after it).
inline constexpr int WALL_PIECES = 4;
inline constexpr float DOOR_X = -7.0f;   // the surgery door, at the left end
inline constexpr float FLOOR_Y = -3.0f;  // where the animals stand
inline constexpr int PLACEMENT_COUNT = 8;
inline constexpr float FIRST_PLACEMENT_X = 2.0f;
inline constexpr float PLACEMENT_SPACING = 5.0f;
// A plant or a heap of balls between each two spots, standing against the skirting (bottom centre).
inline constexpr int PROP_COUNT = PLACEMENT_COUNT - 1;
inline constexpr float PLANT_BASE_Y = -2.4f;
inline constexpr float BALLS_BASE_Y = -2.5f;
// Camera limits that keep the wall on screen at the default orthographic size 6.71 and 16:9 (half
// width 11.93): soft limits at the hallway's ends, hard limits a little beyond them.
inline constexpr float CAMERA_MIN_X = 0.0f;
inline constexpr float CAMERA_MAX_X = 32.0f;
inline constexpr float CAMERA_ABSOLUTE_MIN_X = -3.0f;
inline constexpr float CAMERA_ABSOLUTE_MAX_X = 35.0f;

}  // namespace content::hallway_layout
