#pragma once
// A frame's draw list as JSON, for tests and outside checks to read what a frame shows without pixels:
//   {"screen": [w, h], "items": [{"kind": "sprite", "sprite": "Patients/FoxBoy/body", "layer": "Player",
//                                 "order": 3, "rect": [x, y, w, h], "alpha": 1}, ...]}
// Items in drawing order; one per drawn thing (a sliced image's patches or a line's segments make one
// item, their bounds together), kind one of "sprite", "particle", "text", "shine", "fill". `rect` is in
// screen pixels from the top-left corner; `layer` names the sorting layer (empty for the interface, whose
// `order` is its canvas's sorting order); `alpha` runs from 0 to 1.
#include <string>

#include "engine/render/draw_list.h"

namespace engine {

// The JSON text, one item a line, ending in a newline.
std::string draw_list_json(const DrawList& list);

}  // namespace engine
