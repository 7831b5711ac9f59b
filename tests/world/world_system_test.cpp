#include "world/world_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/boot/boot_fixture.h"
#include "framework/boot/vesper.h"
#include "framework/registry/sfog.h"

using namespace Vesper::World;
using Holder = Vesper::Vesper;

namespace {

class WorldSystemTest : public testing_support::BootTest {};

TEST_F(WorldSystemTest, PlayerRecordsAreReadOnceSharedAndSaved) {
    package_state(R"([{"id": "PlayerStatsData", "json": {"highest_score": 12}}])");
    Holder::init();
    const auto stats = WorldSystem::get_player_stats();
    EXPECT_EQ(stats->highest_score, 12);
    EXPECT_EQ(WorldSystem::get_player_stats(), stats);
    stats->levels_completed = 3;
    WorldSystem::save_player_stats();

    const auto player = WorldSystem::get_player_data();
    EXPECT_EQ(WorldSystem::get_player_data(), player);
    player->last_loaded_level_id = 42;
    player->dirty = true;
    WorldSystem::save_player_data();
    EXPECT_FALSE(player->dirty);
    EXPECT_EQ(stored_player().last_loaded_level_id, 42u);

    Vesper::SDB check;
    check.connect("game_world_state", true, false);
    const auto stored_stats = check.deserialize<PlayerStatsData>("state", PlayerStatsData::ID);
    EXPECT_EQ(stored_stats.highest_score, 12);
    EXPECT_EQ(stored_stats.levels_completed, 3);
}

TEST_F(WorldSystemTest, BeforeTheStateFileIsOpenNothingIsCachedOrClaimedSaved) {
    engine::log::Capture capture;
    const auto early = WorldSystem::get_player_data();
    early->dirty = true;
    WorldSystem::save_player_data();
    EXPECT_TRUE(early->dirty);
    EXPECT_GE(capture.errors(), 2);
    std::shared_ptr<PlayerData> cached;
    Vesper::SFog::query(cached);
    EXPECT_EQ(cached, nullptr);

    // The boot then counts from the stored record, not from the early default.
    package_state(R"([{"id": 1490509291, "json": {"session_number": 8}}])");
    Holder::init();
    EXPECT_EQ(stored_player().session_number, 9);
}

}  // namespace
