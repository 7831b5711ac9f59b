#pragma once
// Where the surgery's scene parts are (world units): the level puts its surgery block at OFFICE_X, and
// its distant camera view, centred there at the default size, is what the treatment zooms into. The tray
// slides up into the bottom of that view; the x-ray tool and the garbage plate slide in from the sides.
// The room (24 wide) starts where the hallway (x -12..44) ends, so no waiting spot stands inside it.
#include "content/templates/hallway_layout.h"
#include "engine/math/vector.h"

namespace content::surgery_layout {

inline constexpr float OFFICE_X = 56.0f;
inline constexpr float ROOM_HALF_WIDTH = 12.0f;
static_assert(OFFICE_X - ROOM_HALF_WIDTH >= hallway_layout::LEFT + hallway_layout::WIDTH,
              "the room overlaps the hallway");
inline constexpr engine::Vec3 TRAY_HIDDEN{OFFICE_X, -10.0f, 0.0f};
inline constexpr engine::Vec3 TRAY_SHOWN{OFFICE_X, -3.9f, 0.0f};
// Slot rows in the tray's local space.
inline constexpr float SLOT_SPACING3 = 3.0f;
inline constexpr float SLOT_SPACING2 = 3.0f;
inline constexpr engine::Vec3 BOWL{5.4f, -0.1f, 0.0f};
inline constexpr engine::Vec3 PLATE_HIDDEN{OFFICE_X + 13.0f, 0.8f, 0.0f};
inline constexpr engine::Vec3 PLATE_SHOWN{OFFICE_X + 6.5f, 0.8f, 0.0f};
inline constexpr int PLATE_PLACEMENTS = 6;
inline constexpr engine::Vec3 XRAY_HIDDEN{OFFICE_X - 12.0f, 1.0f, 0.0f};
inline constexpr engine::Vec3 XRAY_SHOWN{OFFICE_X - 5.5f, 1.0f, 0.0f};
inline constexpr int BRACE_PIECES = 12;
inline constexpr int VENEER_SLOTS = 4;

}  // namespace content::surgery_layout
