#pragma once
// StateSystem: the only writer of the runtime record's game state. A change is applied only along the
// allowed transitions; any other request (including one for the current state) is ignored silently.
#include "world/game_state.h"

namespace Vesper::World {

class StateSystem {
public:
    // Applies the change when allowed; without a runtime record nothing happens.
    static void change_state(GameState new_state);
    // Whether the table allows moving from `current` to `next`.
    static bool allowed(GameState current, GameState next);
};

}  // namespace Vesper::World
