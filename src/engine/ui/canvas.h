#pragma once
// A screen-space canvas: the root of an interface tree, laid out in canvas units that scale with the
// screen. The canvas scales its reference resolution to the screen by matching either the width or
// the height (the other side follows the screen's shape): matching the height, a 1280x720 reference
// on a 2560x1440 screen has a scale of 2 and stays 1280x720 canvas units; on a 1600x720 screen it is
// 1600x720 units at scale 1. Expanding, the canvas matches whichever side keeps the whole reference
// resolution on the screen: 1280x720 on a 960x720 screen is 1280x960 units at scale 0.75, and on a
// 2560x1080 screen 1707x720 units at scale 1.5.
//
// The scale is taken from the screen's safe area (the screen less its notch and rounded corners), so the
// reference resolution fits inside it; the canvas itself still covers the whole screen. Interface
// elements that must keep clear of a notch sit under a ScreenArea of the safe area, backdrops and
// full-screen art under the canvas (or a ScreenArea of the whole screen); the canvas lays its ScreenAreas
// out whenever it refreshes.
//
// The canvas object must be at the top level. It manages its own Transform and RectTransform, so that
// world space under the canvas is screen space: one world unit is one screen pixel, origin at the
// bottom-left corner. Interface elements are ordinary objects below it with a RectTransform.
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class RectTransform;
class ScreenArea;

class Canvas final : public Component {
public:
    enum class Match { Width, Height, Expand };

    Canvas() = default;
    // A copy lays out only the ScreenAreas of its own tree (they join it as they are enabled).
    Canvas(const Canvas& other)
        : Component(other), _reference(other._reference), _match(other._match), _sorting_order(other._sorting_order) {}

    Vec2 reference_resolution() const { return _reference; }
    void set_reference_resolution(Vec2 resolution);
    Match match() const { return _match; }
    void set_match(Match match) { _match = match; }
    // Canvases with a higher sorting order are drawn (and hit) in front; equal orders in enable order.
    int sorting_order() const { return _sorting_order; }
    void set_sorting_order(int order) { _sorting_order = order; }

    // Screen pixels per canvas unit, matched against the screen's safe area.
    float scale_factor() const;
    // The canvas's size in canvas units: the whole screen.
    Vec2 size() const;

    // Brings the canvas's placement, and its ScreenAreas', in line with the screen (done before every hit
    // test and each frame).
    void refresh();
    RectTransform& rect_transform();

protected:
    void on_enable() override;
    void on_disable() override;
    void late_update() override { refresh(); }

private:
    friend class ScreenArea;
    void area_enabled(ScreenArea& area);
    void area_disabled(ScreenArea& area);

    Vec2 _reference{1280.0f, 720.0f};
    Match _match = Match::Height;
    int _sorting_order = 0;
    std::vector<Ref<ScreenArea>> _areas;
};

}  // namespace engine
