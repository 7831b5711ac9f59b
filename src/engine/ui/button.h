#pragma once
// A button: click handlers run when a finger that went down on the button lifts over it again without
// having moved beyond the tap distance (Fingers::TAP_TRAVEL). The button needs a hit-testable graphic on
// its object or below it (an Image, a Text...). A handler may destroy the button.
#include <functional>

#include "engine/core/subscribers.h"
#include "engine/scene/component.h"

namespace engine {

class Button final : public Component {
public:
    // A button that is not interactable ignores fingers.
    bool interactable() const { return _interactable; }
    void set_interactable(bool interactable) { _interactable = interactable; }

    // add() returns the token for remove(). A copy of the button shares the handlers it had.
    Subscribers<>& on_click() { return _on_click; }
    // Runs the click handlers (what a finger's click does).
    void click();

private:
    Subscribers<> _on_click;
    bool _interactable = true;
};

}  // namespace engine
