#include "world/state_system.h"

#include "world/runtime_data.h"
#include "world/world_system.h"

namespace Vesper::World {

bool StateSystem::allowed(GameState current, GameState next) {
    using G = GameState;
    switch (current) {
        case G::HallwayStartTransition:
            return next == G::Hallway;
        case G::Hallway:
            return next == G::TreatmentTransition || next == G::TreatmentPickTool;
        case G::TreatmentTransition:
            return next == G::TreatmentPickTool;
        case G::TreatmentPickTool:
            return next == G::TreatmentApplyTool;
        case G::TreatmentApplyTool:
            return next == G::TreatmentToolComplete || next == G::TreatmentDropTool;
        case G::TreatmentDropTool:
        case G::TreatmentToolComplete:
            return next == G::TreatmentPickTool;
    }
    return false;
}

void StateSystem::change_state(GameState new_state) {
    const std::shared_ptr<RuntimeData> runtime = WorldSystem::runtime();
    if (!runtime) return;
    if (allowed(runtime->state, new_state)) runtime->state = new_state;
}

}  // namespace Vesper::World
