#include "world/game_state.h"

namespace Vesper::World {

const char* game_state_name(GameState state) {
    switch (state) {
        case GameState::HallwayStartTransition:
            return "HallwayStartTransition";
        case GameState::Hallway:
            return "Hallway";
        case GameState::TreatmentTransition:
            return "TreatmentTransition";
        case GameState::TreatmentPickTool:
            return "TreatmentPickTool";
        case GameState::TreatmentApplyTool:
            return "TreatmentApplyTool";
        case GameState::TreatmentDropTool:
            return "TreatmentDropTool";
        case GameState::TreatmentToolComplete:
            return "TreatmentToolComplete";
    }
    return "Unknown";
}

}  // namespace Vesper::World
