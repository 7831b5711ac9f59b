#pragma once
// What the report reads from the play window: the dialog shown and whether the consent dialog is up.
// (Kept in its own file: the interface headers and the animal headers cannot share one source file while
// the engine defines its animation curves twice.)
#include <cstdint>
#include <optional>

namespace app {

struct InterfaceState {
    uint32_t visible_dialog = 0;
    bool consent_dialog = false;
};

// The scene's play window state; nullopt when the scene has no play window.
std::optional<InterfaceState> interface_state();

}  // namespace app
