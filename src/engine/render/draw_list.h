#pragma once
// One frame's drawing as the engine prepares it and a render backend consumes it: textured quads and
// text runs in the order they are drawn. Positions are target pixels from the top-left corner, y down.
//
// The list holds the world pass of every camera (in camera order), then the canvases as an overlay in
// screen space. Within a camera pass items follow their sort key (sorting layer, order in layer, then
// tree order); within a canvas, tree order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

// Where an item sits in the frame's order: pass (cameras first, then canvases), sorting layer's draw
// position, order in the layer, and the renderer's place in a top-down walk of the scene tree.
struct SortKey {
    int pass = 0;
    int layer = 0;
    int order = 0;
    int tree = 0;
    constexpr bool operator==(const SortKey&) const = default;
    constexpr auto operator<=>(const SortKey&) const = default;
};

struct DrawItem {
    enum class Kind : uint8_t { Quad, Text };

    Kind kind = Kind::Quad;
    // The texture page the quad samples (see SpriteCatalogue); unused by text.
    int page = 0;
    // The image's bottom-left, top-left, top-right and bottom-right corners, in target pixels.
    std::array<Vec2, 4> corners;
    // The part of the page shown, in page coordinates (0..1, y down); a negative width or height mirrors.
    Rect uv;
    Color32 color;
    SortKey key;
    // For text: the index of its run in DrawList::texts.
    int text = -1;
    // Every pixel the quad covers comes out opaque (its part of the page has no transparent pixel and its
    // colour's alpha is full), so a backend may draw it without blending: the picture is the same.
    bool opaque = false;
};

// A text label: drawn inside the item's corners (an upright rectangle), with the label's alignment.
struct TextRun {
    enum class Align : uint8_t { Start, Center, End };
    std::string text;  // markup already removed
    std::string font;  // empty: the default font
    int pixel_size = 14;
    Align horizontal = Align::Start;
    Align vertical = Align::Start;  // Start is the top
};

struct DrawList {
    int width = 0;
    int height = 0;
    Color32 background{0, 0, 0, 255};
    std::vector<DrawItem> items;
    std::vector<TextRun> texts;

    void clear() {
        items.clear();
        texts.clear();
    }
};

}  // namespace engine
