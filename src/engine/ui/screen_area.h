#pragma once
// Lays its object's rectangle over a part of the screen whatever the canvas's shape: the safe area (the
// screen less its notch, camera cut-out and rounded corners, see Screen::safe_rect) or the whole screen.
// Controls sit under a safe one, so a corner button never hides under a notch; a backdrop below a safe
// one that must still reach every edge takes a whole one.
//
// The rectangle's anchors are set to the part of the parent's rectangle the area covers (outside 0..1
// for a whole area under a safe one), with no size delta and no offset. The parent is the canvas, a
// rectangle that fills it, or another ScreenArea. The canvas above lays the area out on each refresh.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Canvas;

class ScreenArea final : public Component {
public:
    enum class Area { Safe, Whole };

    ScreenArea() = default;
    ScreenArea(const ScreenArea& other) : Component(other), _area(other._area) {}

    Area area() const { return _area; }
    void set_area(Area area);

    // Sets the rectangle's anchors from the screen as it is now (writing only what changed).
    void refresh();

protected:
    void on_enable() override;
    void on_disable() override;

private:
    Area _area = Area::Safe;
    Ref<Canvas> _canvas;  // the canvas it joined while enabled
};

}  // namespace engine
