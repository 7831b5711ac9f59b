#include "framework/commands/scontext_system.h"

#include <gtest/gtest.h>

#include "framework/commands/scmdc.h"
#include "presentation/utils/cu.h"
#include "world/game_world.h"

using namespace Vesper;

namespace {

TEST(SContextSystem, ContextualIdsWrapModulo2To32) {
    EXPECT_EQ(SContextSystem::c(3, 2147483648u), 2147483648u);
    EXPECT_EQ(SContextSystem::c(0xFFFFFFFFu, 0xFFFFFFFFu), 1u);
    EXPECT_EQ(SContextSystem::c(CU::hash("clear_world"), World::GameWorld::CONTEXT_ID),
              static_cast<uint32_t>(uint64_t{CU::hash("clear_world")} * 1816586497u));
}

TEST(scmdc, WellKnownCommandsAreTheHashesOfTheirNames) {
    EXPECT_EQ(scmdc::current_level_serialize, CU::hash("current_level_serialize"));
    EXPECT_EQ(scmdc::update_camera_view, CU::hash("update_camera_view"));
    EXPECT_EQ(scmdc::pause_game, CU::hash("pause_game"));
    EXPECT_EQ(scmdc::shot_happened, CU::hash("shot_event"));
    EXPECT_EQ(scmdc::no_ammo_feedback, CU::hash("no_ammo_feedback"));
    EXPECT_EQ(scmdc::update_ui, CU::hash("update_ui"));
    EXPECT_EQ(scmdc::sync_world_with_user_prefs, CU::hash("sync_world_with_user_prefs"));
}

}  // namespace
