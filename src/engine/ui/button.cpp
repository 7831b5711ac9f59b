#include "engine/ui/button.h"

namespace engine {

void Button::click() {
    if (!is_active_and_enabled() || !_interactable) return;
    // Raising does not touch the button once a handler has run, so a handler may destroy it.
    _on_click.raise();
}

}  // namespace engine
