#include "world/state_system.h"

#include <gtest/gtest.h>

#include "world/world_fixture.h"

using namespace Vesper::World;

namespace {

class StateSystemTest : public testing_support::WorldTest {};

TEST_F(StateSystemTest, OnlyTheTableTransitionsAreAccepted) {
    using G = GameState;
    struct Case {
        G from;
        G to;
        bool accepted;
    };
    const Case cases[] = {
        {G::HallwayStartTransition, G::Hallway, true},
        {G::HallwayStartTransition, G::TreatmentTransition, false},
        {G::Hallway, G::TreatmentTransition, true},
        {G::Hallway, G::TreatmentPickTool, true},
        {G::Hallway, G::TreatmentApplyTool, false},
        {G::Hallway, G::Hallway, false},
        {G::TreatmentTransition, G::TreatmentPickTool, true},
        {G::TreatmentPickTool, G::TreatmentApplyTool, true},
        {G::TreatmentPickTool, G::Hallway, false},
        {G::TreatmentApplyTool, G::TreatmentToolComplete, true},
        {G::TreatmentApplyTool, G::TreatmentDropTool, true},
        {G::TreatmentDropTool, G::TreatmentPickTool, true},
        {G::TreatmentToolComplete, G::TreatmentPickTool, true},
        {G::TreatmentToolComplete, G::HallwayStartTransition, false},
    };
    const auto runtime = WorldSystem::get_runtime(true);
    for (const Case& c : cases) {
        runtime->state = c.from;
        StateSystem::change_state(c.to);
        EXPECT_EQ(runtime->state, c.accepted ? c.to : c.from)
            << game_state_name(c.from) << " -> " << game_state_name(c.to);
    }
}

TEST_F(StateSystemTest, ANewRecordStartsInTheHallwayIntroAndWithoutOneNothingHappens) {
    StateSystem::change_state(GameState::Hallway);  // no record yet: ignored
    const auto runtime = WorldSystem::get_runtime(true);
    EXPECT_EQ(runtime->state, GameState::HallwayStartTransition);
}

}  // namespace
