#pragma once
// The built-in texture page every backend makes for itself: a white rounded rectangle (what a sprite
// without art is drawn as) beside a solid white square (plain rectangles, lines, particles).
#include <cstdint>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

inline constexpr int SHAPES_PAGE = 0;
inline constexpr int SHAPES_PAGE_WIDTH = 128;
inline constexpr int SHAPES_PAGE_HEIGHT = 64;

// Page coordinates of the two shapes.
Rect rounded_shape_uv();
Rect solid_shape_uv();

// The page's pixels: SHAPES_PAGE_WIDTH x SHAPES_PAGE_HEIGHT, RGBA bytes, rows from the top, white with
// straight (not premultiplied) alpha.
std::vector<uint8_t> shapes_page_pixels();

}  // namespace engine
