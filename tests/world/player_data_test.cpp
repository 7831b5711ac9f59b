#include "world/player_data.h"

#include <gtest/gtest.h>

#include "engine/core/record.h"
#include "world/level_stats_data.h"

using namespace Vesper::World;

namespace {

TEST(PlayerRecords, JsonGoldenTextWithoutTheDirtyFlag) {
    PlayerData player;
    player.level_index = 2;
    player.last_loaded_level_id = 4000000000u;
    player.session_number = 7;
    player.dirty = true;
    EXPECT_EQ(engine::record_to_json(player, false),
              R"({"level_index":2,"last_loaded_level_id":4000000000,"session_number":7})");
    PlayerStatsData stats;
    stats.highest_score = 10;
    EXPECT_EQ(engine::record_to_json(stats, false), R"({"highest_score":10,"levels_completed":0})");
    LevelStatsData level;
    level.trophies = {1, 2};
    const std::string json = engine::record_to_json(level, false);
    EXPECT_EQ(json.substr(0, 16), R"({"units_killed":)");
    EXPECT_NE(json.find(R"("trophies":[1,2],"goals_completed":[]})"), std::string::npos);
}

TEST(PlayerRecords, ResetAndDerivedValues) {
    PlayerData player;
    player.level_index = 1;
    player.last_loaded_level_id = 2;
    player.session_number = 3;
    player.reset();
    EXPECT_EQ(engine::record_to_json(player, false),
              R"({"level_index":0,"last_loaded_level_id":0,"session_number":0})");
    LevelStatsData level;
    EXPECT_FALSE(level.has_been_completed());
    level.highscore = 1;
    EXPECT_TRUE(level.has_been_completed());
}

}  // namespace
