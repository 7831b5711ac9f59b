#include "app/headless/interface_state.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/play_window.h"

namespace app {

std::optional<InterfaceState> interface_state() {
    const PlayWindow* window = engine::scenes().find_first_object_of_type<PlayWindow>(true);
    if (!window) return std::nullopt;
    const engine::GameObject* dialog = window->gdpr.get();
    return InterfaceState{window->visible_dialog, dialog && dialog->active_in_hierarchy()};
}

}  // namespace app
