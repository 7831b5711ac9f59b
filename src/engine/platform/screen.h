#pragma once
// The screen the game draws to: its size in pixels, its pixel density and its safe area (the part of the
// screen no notch, camera cut-out or rounded corner covers; the whole screen unless a backend says so).
//
// Screen points inside the engine are pixels with the origin at the bottom-left corner and y pointing up.
// Input sources and scripts speak pixels from the top-left corner with y pointing down; they convert at
// the boundary with from_top_left / to_top_left.
#include "engine/context/engine_key.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Screen {
public:
    // Dots per inch of the reference screen that density-independent pixels are measured against.
    static constexpr float REFERENCE_DPI = 160.0f;
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    // Pixels from each edge that the safe area leaves out.
    struct Insets {
        int top = 0;
        int right = 0;
        int bottom = 0;
        int left = 0;
        constexpr bool operator==(const Insets&) const = default;
    };
    // The most of a side one inset takes: a device reporting more is not believed, and the interface
    // keeps at least half of each side.
    static constexpr float MAX_INSET_SHARE = 0.25f;

    explicit Screen(EngineKey) {}

    int width() const { return _width; }
    int height() const { return _height; }
    Vec2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    float dpi() const { return _dpi; }
    // dpi / 160: how many pixels make one density-independent pixel.
    float density() const { return _dpi / REFERENCE_DPI; }

    // Sizes below one pixel and densities at or below zero are programmer errors.
    void set_size(int width, int height);
    void set_dpi(float dpi);
    // Insets below zero count as zero.
    void set_safe_insets(Insets insets);

    // The insets as given (zero by default).
    Insets safe_insets() const { return _insets; }
    // The safe area in engine screen points (origin bottom-left), each inset held to MAX_INSET_SHARE of its
    // side of the screen as it is now; the whole screen when there are no insets.
    Rect safe_rect() const;

    // A point given from the top-left corner (y down) as an engine screen point (y up), and back.
    Vec2 from_top_left(Vec2 top_left) const { return {top_left.x, static_cast<float>(_height) - top_left.y}; }
    Vec2 to_top_left(Vec2 point) const { return {point.x, static_cast<float>(_height) - point.y}; }

private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
    float _dpi = REFERENCE_DPI;
    Insets _insets;
};

// The engine context's screen: 1280x720 at 160 dpi until a backend or script sets it.
Screen& screen();

}  // namespace engine
