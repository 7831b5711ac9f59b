#pragma once
// Base of drawn interface widgets: a colour, and whether the widget catches pointer hits.
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void set_color(Color color) { _color = color; }
    // False: hit tests at a screen point pass through this widget.
    bool raycast_target() const { return _raycast_target; }
    void set_raycast_target(bool target) { _raycast_target = target; }

private:
    Color _color = Color::white();
    bool _raycast_target = true;
};

}  // namespace engine
