#pragma once
// Pointer hits on the interface: which interface elements lie under a screen point, and the buttons.
//
// Hit tests consider the graphics (Image, RawImage, Text...) that are enabled on active objects and are
// raycast targets, under enabled canvases. They report the front-most first: canvases by sorting order,
// and within a canvas later in tree order is in front (children in front of their parent, later
// siblings in front of earlier ones).
//
// A finger that goes down on a button claims it; the button is clicked when that finger lifts over it
// again within the tap distance. The gesture layer still raises the finger's events; its
// start_over_interface flag is set whenever the finger went down on any hit-testable element.
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/context/engine_key.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class GameObject;
struct Finger;

class InterfaceInput {
public:
    explicit InterfaceInput(EngineKey) {}

    // Elements hit at an engine screen point (pixels, origin bottom-left), front-most first.
    std::vector<Graphic*> hits_at(Vec2 screen_point);
    bool is_over_interface(Vec2 screen_point) { return !hits_at(screen_point).empty(); }
    // The screen point of the centre of an interface element's rectangle; nullopt for an object that
    // is not an interface element under an enabled canvas.
    std::optional<Vec2> screen_center(const GameObject& object);

private:
    friend class Canvas;
    void canvas_enabled(Canvas& canvas);
    void canvas_disabled(Canvas& canvas);
    void finger_down(const Finger& finger);
    void finger_up(const Finger& finger);
    Button* button_at(Vec2 screen_point);
    std::vector<Canvas*> canvases_back_to_front();

    std::vector<Ref<Canvas>> _canvases;
    std::unordered_map<int, Ref<Button>> _pressed;  // by finger index
    bool _subscribed = false;
};

// The engine context's interface input. With the first enabled canvas it installs the gesture layer's
// over-interface test and takes part in its finger events.
InterfaceInput& interface_input();

}  // namespace engine
