#pragma once
// Where the surgery's scene parts are (world units): the level puts its surgery block at OFFICE_X, and
// its distant camera view, centred there at the default size, is what the treatment zooms into. The tray
// slides up into the bottom of that view; the x-ray tool and the garbage plate slide in from the sides.
// Zoomed in, the view is 10 units high and, from 4:3 to 21:9, 13.3 to 23.3 wide: the tray (12.4 x 2, its
// tools up to 1.7 high on its middle line), the plate and the x-ray tool stay inside 13.3 x 10.
// The room (24 wide) starts where the hallway (x -12..44) ends, so no waiting spot stands inside it.
#include "content/templates/hallway_layout.h"
#include "engine/math/vector.h"

namespace content::surgery_layout {

inline constexpr float OFFICE_X = 56.0f;
inline constexpr float ROOM_HALF_WIDTH = 12.0f;
static_assert(OFFICE_X - ROOM_HALF_WIDTH >= hallway_layout::LEFT + hallway_layout::WIDTH,
              "the room overlaps the hallway");
inline constexpr engine::Vec3 TRAY_HIDDEN{OFFICE_X, -10.0f, 0.0f};
inline constexpr engine::Vec3 TRAY_SHOWN{OFFICE_X, -3.45f, 0.0f};
// Slot rows in the tray's local space.
inline constexpr float SLOT_SPACING3 = 3.0f;
inline constexpr float SLOT_SPACING2 = 3.0f;
inline constexpr engine::Vec3 BOWL{4.9f, -0.1f, 0.0f};
inline constexpr engine::Vec3 PLATE_HIDDEN{OFFICE_X + 13.0f, 0.8f, 0.0f};
inline constexpr engine::Vec3 PLATE_SHOWN{OFFICE_X + 5.6f, 0.8f, 0.0f};
inline constexpr int PLATE_PLACEMENTS = 6;
inline constexpr engine::Vec3 XRAY_HIDDEN{OFFICE_X - 12.0f, 1.0f, 0.0f};
inline constexpr engine::Vec3 XRAY_SHOWN{OFFICE_X - 5.5f, 1.0f, 0.0f};
// As many braces and veneer slots as a patient has teeth; the holder shows a brace for each tooth asked.
inline constexpr int BRACE_PIECES = 12;
inline constexpr int VENEER_SLOTS = 12;
// The veneers are copies of teeth at their size in the chair (about 0.95 x 1.25).
inline constexpr float VENEER_SLOT_SPACING = 1.0f;
inline constexpr float VENEER_ROW_OFFSET = 0.55f;
// The top of the plate's table, just under the plate's middle.
inline constexpr float PLATE_STAND_TOP = -0.15f;

}  // namespace content::surgery_layout
