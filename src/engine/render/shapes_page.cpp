#include "engine/render/shapes_page.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int CELL = 64;
constexpr float RADIUS = 18.0f;
}  // namespace

Rect rounded_shape_uv() { return {0.0f, 0.0f, 0.5f, 1.0f}; }

// Sampled well inside its cell, so filtering never reaches the rounded neighbour.
Rect solid_shape_uv() { return {0.75f - 0.1f, 0.4f, 0.2f, 0.2f}; }

std::vector<uint8_t> shapes_page_pixels() {
    std::vector<uint8_t> pixels(static_cast<size_t>(SHAPES_PAGE_WIDTH * SHAPES_PAGE_HEIGHT) * 4, 255);
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            // Distance outside the rounded rectangle, measured at the pixel's centre; one pixel of soft edge.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float cx = std::clamp(px, RADIUS, CELL - RADIUS);
            const float cy = std::clamp(py, RADIUS, CELL - RADIUS);
            const float outside = std::hypot(px - cx, py - cy) - RADIUS + 1.0f;
            const float coverage = std::clamp(1.0f - outside, 0.0f, 1.0f);
            pixels[(static_cast<size_t>(y) * SHAPES_PAGE_WIDTH + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return pixels;
}

}  // namespace engine
