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
#include <string_view>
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
    // Quad: a textured quad. Text: a text run. Shine: a bright band a backend adds over the quad of the
    // sprite just before it (same page, corners and page coordinates), placed by `shine`.
    enum class Kind : uint8_t { Quad, Text, Shine };
    // What the item draws, for readers of the list other than backends: a sprite (world sprites and
    // interface images or raw images with art), one particle, a text run, a sprite's shine, or a plain
    // fill (lines, interface images without a sprite).
    enum class Source : uint8_t { Sprite, Particle, Text, Shine, Fill };

    Kind kind = Kind::Quad;
    Source source = Source::Fill;
    // The item is one more piece (a nine-slice patch, a line segment) of the thing the item before it draws.
    bool continues = false;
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
    // For a shine: where its band is, the material's "_ShineLocation" (see add_shine_quad).
    float shine = 0.0f;
    // The sorting layer (world passes; NO_LAYER for the interface) and the catalogue's name of the sprite
    // drawn (empty where none); the name lives as long as the catalogue the list was built with.
    static constexpr int NO_LAYER = -1;
    int layer_id = NO_LAYER;
    std::string_view sprite;
    // Every pixel the quad covers comes out opaque (its part of the page has no transparent pixel and its
    // colour's alpha is full), so a backend may draw it without blending: the picture is the same.
    bool opaque = false;
    // Of a quad that is not opaque: whole target pixels (from x, y, width by height) every one of which it
    // covers with opaque pixels of its image, its opaque middle; empty (width 0) where it has none.
    Rect core;
};

// A text label: drawn inside the item's corners (an upright rectangle), with the label's alignment, at the
// largest size from pixel_size down to min_pixel_size at which it fits them (engine/ui/text_layout.h).
struct TextRun {
    enum class Align : uint8_t { Start, Center, End };
    std::string text;  // markup already removed
    std::string font;  // empty: the default font
    int pixel_size = 14;
    Align horizontal = Align::Start;
    Align vertical = Align::Start;  // Start is the top
    int min_pixel_size = 0;         // 0: pixel_size, the text does not shrink
    bool wrap = true;               // broken into lines at spaces where too wide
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
