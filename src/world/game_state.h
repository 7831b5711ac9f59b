#pragma once
// The coarse phase of the game and the (single) game mode. Only StateSystem::change_state moves the state.
#include <cstdint>

namespace Vesper::World {

enum class GameState : int32_t {
    // The level is loading and the hallway intro runs.
    HallwayStartTransition = 0,
    // The player may pick a waiting patient.
    Hallway = 1,
    // The chosen patient walks to the office and is seated.
    TreatmentTransition = 2,
    // The player may pick a tool from the tray.
    TreatmentPickTool = 3,
    // A tool is held and being applied.
    TreatmentApplyTool = 4,
    // The held tool is being put back.
    TreatmentDropTool = 5,
    // The current tool's work is complete.
    TreatmentToolComplete = 6,
};

// The name of a state ("Hallway"); "Unknown" for a value outside the enumeration.
const char* game_state_name(GameState state);

enum class GameMode : int32_t {
    NotSet = 0,
};

}  // namespace Vesper::World
