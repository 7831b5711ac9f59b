#pragma once
// The controls the interface shows now, as the run report lists them: every visible button, progress bar
// and full-screen notice under a canvas, with its rectangle on the screen and, for a toggle, the state
// its icon shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/record.h"

namespace app {

struct InterfaceControl {
    // The object's path from its canvas root, as `interface.visible` names it.
    std::string path;
    // Screen pixels from the top-left corner, y down: x, y, width, height of the axis-aligned bounds.
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    // "on" or "off" for a toggle and the sound button; nullopt for any other control.
    std::optional<std::string> shows;
};

// The visible controls, sorted by path.
std::vector<InterfaceControl> interface_controls();

// Each as {"path", "rect": [x, y, w, h], "shows": "on" | "off" | null}, numbers rounded to 4 decimals.
engine::Json controls_json(const std::vector<InterfaceControl>& controls);

}  // namespace app
