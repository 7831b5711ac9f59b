#include "world/world_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"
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

// The installed state file with `raw` as the player's row, before the boot opens it.
void install_player_row(const std::string& raw) {
    Vesper::SDB db;
    db.connect("game_world_state", false, false);
    db.serialize_json("state", PlayerData::ID, raw);
}

// The files kept beside the state database, by name, with their text.
std::map<std::string, std::string> kept_rows() {
    std::map<std::string, std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(engine::data_dir()))
        if (entry.path().filename().string().starts_with("game_world_state.kept-")) {
            std::string text, error;
            engine::read_whole_file(entry.path(), text, error);
            kept[entry.path().filename().string()] = text;
        }
    return kept;
}

TEST_F(WorldSystemTest, ABadFieldKeepsEveryGoodOneAndTheRowIsKeptAsideBeforeItIsSavedBack) {
    const struct {
        const char* raw;
        int level_index;  // as read, before the boot counts the session
        int session_number;
    } cases[] = {
        {R"({"level_index": 1e309, "session_number": 50})", 0, 50},
        {R"({"level_index": 3, "session_number": 50, "x": 1e309})", 3, 50},
        {R"({"level_index": "three", "session_number": 50})", 0, 50},
        {R"({"level_index": 3, "session_number": 4294967296})", 3, 0},
        {R"({"level_index": 3, "session_number": -7})", 3, 0},
        {R"({"level_index": -1, "session_number": 50})", 0, 50},
        {R"({"level_index": 3, "session)", 0, 0},
    };
    const std::string kept_name = "game_world_state.kept-" + std::to_string(PlayerData::ID) + "-1.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        restart_process();
        for (const auto& entry : std::filesystem::directory_iterator(engine::data_dir()))
            std::filesystem::remove_all(entry.path());
        install_player_row(c.raw);
        engine::log::Capture capture;
        Holder::init();
        const PlayerData stored = stored_player();
        EXPECT_EQ(stored.level_index, c.level_index);
        EXPECT_EQ(stored.session_number, c.session_number + 1);
        EXPECT_TRUE(capture.contains("kept in"));
        EXPECT_EQ(kept_rows(), (std::map<std::string, std::string>{{kept_name, c.raw}}));
    }
    // A sound row is neither kept aside nor changed but for the session.
    restart_process();
    Holder::init();
    EXPECT_EQ(kept_rows().size(), 1u);
    EXPECT_EQ(stored_player().session_number, 2);
}

}  // namespace
