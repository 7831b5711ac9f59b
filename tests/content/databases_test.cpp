// The packaged databases as the game opens them: the known rows are there, in the record formats the
// game reads, and the level's timeline only names commands the game has.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "framework/store/sdb.h"
#include "framework/store/sdb_migration_info.h"
#include "presentation/utils/cu.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const fs::path ASSETS_DIR = fs::path(FANGWICK_TEST_BINARY_DIR) / "bin/package/assets";

constexpr uint32_t CONTEXT_ID = 1816586497;
constexpr uint32_t MIGRATION_INFO_ID = 1443428288;
constexpr uint32_t LEVEL_ID_LIST_ID = 2464405030;

// One packaged file, opened read-only as the game opens it.
class Database {
public:
    explicit Database(const std::string& name) : _path(ASSETS_DIR / name) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(_path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        _db.reset(raw);
        if (rc != SQLITE_OK) ADD_FAILURE() << _path << ": " << sqlite3_errmsg(raw);
    }

    // Table name to its columns as "name TYPE pk", in order.
    std::vector<std::string> tables() const {
        std::vector<std::string> names;
        query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;", 0,
              [&](sqlite3_stmt* s) { names.push_back(text(s, 0)); });
        return names;
    }
    std::vector<std::string> columns(const std::string& table) const {
        std::vector<std::string> out;
        query("PRAGMA table_info(" + table + ");", 0, [&](sqlite3_stmt* s) {
            out.push_back(text(s, 1) + " " + text(s, 2) + (sqlite3_column_int(s, 5) ? " pk" : ""));
        });
        return out;
    }
    std::vector<int64_t> ids(const std::string& table) const {
        std::vector<int64_t> out;
        query("SELECT id FROM " + table + " ORDER BY id;", 0,
              [&](sqlite3_stmt* s) { out.push_back(sqlite3_column_int64(s, 0)); });
        return out;
    }
    // The row's JSON text; none when the row is missing.
    std::optional<std::string> json(const std::string& table, uint32_t id) const {
        std::optional<std::string> out;
        query("SELECT json FROM " + table + " WHERE id=@id;", id, [&](sqlite3_stmt* s) { out = text(s, 0); });
        return out;
    }
    // The row's JSON parsed; a failure (and null) when the row is missing or not JSON.
    Json record(const std::string& table, uint32_t id) const {
        const std::optional<std::string> stored = json(table, id);
        if (!stored) {
            ADD_FAILURE() << _path << ": no row " << id << " in table " << table;
            return nullptr;
        }
        Json parsed = Json::parse(*stored, nullptr, false);
        if (!parsed.is_object()) {
            ADD_FAILURE() << _path << ": row " << id << " of table " << table << " is not a JSON object";
            return nullptr;
        }
        return parsed;
    }

private:
    template <class OnRow>
    void query(const std::string& sql, int64_t id, OnRow on_row) const {
        if (!_db) return;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(_db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << _path << ": " << sql << ": " << sqlite3_errmsg(_db.get());
            return;
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        if (sqlite3_bind_parameter_count(raw) > 0) sqlite3_bind_int64(raw, 1, id);
        while (sqlite3_step(raw) == SQLITE_ROW) on_row(raw);
    }
    static std::string text(sqlite3_stmt* s, int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
    }

    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    fs::path _path;
    std::unique_ptr<sqlite3, Close> _db;
};

std::vector<std::string> keys(const Json& object) {
    std::vector<std::string> out;
    if (object.is_object())
        for (const auto& [key, value] : object.items()) out.push_back(key);
    return out;
}

const std::vector<std::string> TABLE_COLUMNS = {"id INTEGER pk", "json TEXT"};

TEST(PackagedDatabases, EachFileHoldsItsTablesInTheRecordLayout) {
    struct Case {
        const char* file;
        std::vector<std::string> tables;
    };
    const Case cases[] = {
        {"vesper", {"meta", "session"}},
        {"game_world", {"data", "levels", "meta"}},
        {"game_world_state", {"state"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(fs::is_regular_file(ASSETS_DIR / c.file));
        const Database db(c.file);
        EXPECT_EQ(db.tables(), c.tables);
        for (const std::string& table : c.tables) EXPECT_EQ(db.columns(table), TABLE_COLUMNS) << table;
    }
}

TEST(PackagedDatabases, SessionNamesThePlayerAndTheGameWorld) {
    const Database db("vesper");
    const Json session = db.record("session", CU::hash("VesperSession"));
    ASSERT_EQ(keys(session), (std::vector<std::string>{"player_id", "world_id"}));
    EXPECT_EQ(session["world_id"], CONTEXT_ID);
    ASSERT_TRUE(session["player_id"].is_number_unsigned());
    const auto player_id = session["player_id"].get<uint32_t>();
    EXPECT_NE(player_id, 0u);
    EXPECT_EQ(db.record("meta", player_id), (Json{{"name", ""}}));
}

TEST(PackagedDatabases, WorldMigrationRecordCarriesThisVersion) {
    const Database db("game_world");
    const Json info = db.record("meta", MIGRATION_INFO_ID);
    ASSERT_EQ(keys(info), (std::vector<std::string>{"version", "migrate"}));
    EXPECT_EQ(info["version"], FANGWICK_VERSION);
    EXPECT_EQ(info["migrate"], true);
}

TEST(PackagedDatabases, PlayerStateStartsEmpty) {
    const Database db("game_world_state");
    EXPECT_EQ(db.tables(), (std::vector<std::string>{"state"}));
    EXPECT_TRUE(db.ids("state").empty());
}

TEST(PackagedDatabases, LevelListNamesTheHallwayLevelAndEveryLevelHasARecord) {
    const Database db("game_world");
    const Json list = db.record("data", LEVEL_ID_LIST_ID);
    ASSERT_EQ(keys(list), (std::vector<std::string>{"items"}));
    EXPECT_EQ(list["items"], (Json::array({CU::hash("level_hallway")})));
    std::vector<int64_t> listed;
    for (const Json& item : list["items"]) listed.push_back(item.get<int64_t>());
    EXPECT_EQ(db.ids("levels"), listed);
}

// A first run: the record store copies each packaged file into an empty data folder and opens it the way
// the boot does, and the installed world file is current for this version.
class FirstRun : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::set_data_dir(_data.path());
        engine::package().set_dir(ASSETS_DIR.parent_path());
    }
    testing_support::TempDir _data;
};

TEST_F(FirstRun, StoreOpensEveryPackagedFileAndFindsTheKnownRows) {
    Vesper::SDB vesper, world, state;
    ASSERT_TRUE(vesper.connect("vesper", true, false));
    ASSERT_TRUE(world.connect("game_world", true, true));
    ASSERT_TRUE(state.connect("game_world_state", false, false));
    for (const char* name : {"vesper", "game_world", "game_world_state"})
        EXPECT_TRUE(fs::is_regular_file(_data.path() / name)) << name;

    std::string session;
    EXPECT_TRUE(vesper.deserialize_json("session", CU::hash("VesperSession"), session));
    EXPECT_NE(session.find("1816586497"), std::string::npos) << session;
    const auto info = world.deserialize<Vesper::SDBMigrationInfo>("meta", Vesper::SDBMigrationInfo::ID);
    EXPECT_EQ(info.version, world.app_version());
    EXPECT_TRUE(info.migrate);

    // The player's state is written into the installed copy.
    state.serialize_json("state", 194997738, R"({"music_off": true})");
    std::string saved;
    EXPECT_TRUE(state.deserialize_json("state", 194997738, saved));
    EXPECT_EQ(saved, R"({"music_off": true})");
    state.close();
    EXPECT_TRUE(Database("game_world_state").ids("state").empty()) << "the packaged file was written";

    // Opening again keeps the installed world file: the packaged one is not newer.
    world.close();
    {
        engine::log::Capture log;
        ASSERT_TRUE(world.connect("game_world", true, true));
        EXPECT_FALSE(log.contains("Overwriting the DB.")) << "a current world file was replaced";
    }
}

// The hallway level, as the level loader reads it.
class HallwayLevel : public ::testing::Test {
protected:
    void SetUp() override {
        level = db.record("levels", CU::hash("level_hallway"));
        ASSERT_TRUE(level.is_object());
        ASSERT_EQ(keys(level), (std::vector<std::string>{"id", "info", "regions"}));
        ASSERT_TRUE(level["regions"].is_array());
        ASSERT_EQ(level["regions"].size(), 1u);
        region = level["regions"][0];
    }

    static const Json* find_by(const Json& entries, const char* key, const std::string& value) {
        for (const Json& entry : entries) {
            const auto it = entry.find(key);
            if (it != entry.end() && *it == value) return &entry;
        }
        return nullptr;
    }

    static void expect_camera_view(const Json& view) {
        EXPECT_EQ(keys(view), (std::vector<std::string>{"position", "handles", "rotation", "tween_type", "tween_time",
                                                        "slow_time", "radar", "ignore_time_scale", "time_scale",
                                                        "time_scaling_duration", "max_grab_time", "grab_points",
                                                        "running", "tutorial", "cc_handles", "cc_rotation"}));
        ASSERT_TRUE(view["handles"].is_array());
        ASSERT_EQ(view["handles"].size(), 4u);
        const Json& h = view["handles"];
        // Points 0 and 1 give the height, 2 and 3 the width: a real rectangle, in landscape.
        const double height = std::abs(h[0]["y"].get<double>() - h[1]["y"].get<double>());
        const double width = std::abs(h[2]["x"].get<double>() - h[3]["x"].get<double>());
        EXPECT_GT(height, 1.0);
        EXPECT_GT(width, height);
        EXPECT_EQ(keys(view["rotation"]), (std::vector<std::string>{"x", "y", "z", "w"}));
    }

    static void expect_block(const Json& block) {
        EXPECT_EQ(keys(block), (std::vector<std::string>{"id", "parent_id", "prefabName", "name", "transform"}));
        EXPECT_EQ(keys(block["transform"]), (std::vector<std::string>{"position", "rotation", "localScale"}));
    }

    const Database db{"game_world"};
    Json level;
    Json region;
};

TEST_F(HallwayLevel, RecordIsTheLevelWithOneRegionEntry) {
    EXPECT_EQ(level["id"], CU::hash("level_hallway"));
    EXPECT_EQ(level["info"], Json::object());
    EXPECT_EQ(keys(region), (std::vector<std::string>{"regionJson", "disabled", "other", "tweenEvents", "cameraViews",
                                                      "timelines", "player_data"}));
    EXPECT_EQ(region["disabled"], false);
    EXPECT_EQ(region["tweenEvents"], Json::array());
    expect_block(region["player_data"]);
}

TEST_F(HallwayLevel, RegionDataIsNestedJsonText) {
    ASSERT_TRUE(region["regionJson"].is_string());
    const Json data = Json::parse(region["regionJson"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(data.is_object()) << region["regionJson"];
    EXPECT_EQ(keys(data), (std::vector<std::string>{"disabled", "position", "camera_view"}));
    EXPECT_EQ(data["disabled"], false);
    EXPECT_EQ(keys(data["position"]), (std::vector<std::string>{"x", "y", "z"}));
    expect_camera_view(data["camera_view"]);
}

TEST_F(HallwayLevel, BlocksAreTheHallwayAndTheOfficeBesideIt) {
    const Json& blocks = region["other"];
    ASSERT_EQ(blocks.size(), 2u);
    for (const Json& block : blocks) expect_block(block);
    const Json* hallway = find_by(blocks, "prefabName", "Hallway");
    const Json* office = find_by(blocks, "prefabName", "DentalOffice");
    ASSERT_TRUE(hallway && office);
    EXPECT_EQ((*hallway)["name"], "Hallway");
    EXPECT_EQ((*office)["name"], "DentalOffice");
    EXPECT_NE((*hallway)["id"], (*office)["id"]);
    EXPECT_NE((*hallway)["id"], 0);
    EXPECT_GT((*office)["transform"]["position"]["x"].get<double>(),
              (*hallway)["transform"]["position"]["x"].get<double>() + 20.0);
}

TEST_F(HallwayLevel, DistantOfficeViewFramesTheOffice) {
    const Json* entry = find_by(region["cameraViews"], "name", "cv_office_distant");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(keys(*entry), (std::vector<std::string>{"id", "parent_id", "prefabName", "name", "data"}));
    EXPECT_NE((*entry)["id"], 0);
    ASSERT_EQ(keys((*entry)["data"]), (std::vector<std::string>{"camera_view"}));
    const Json& view = (*entry)["data"]["camera_view"];
    expect_camera_view(view);
    const Json* office = find_by(region["other"], "prefabName", "DentalOffice");
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(view["position"], (*office)["transform"]["position"]);
}

TEST_F(HallwayLevel, StartTimelineRunsTheHallwayIntroThroughKnownCommands) {
    // Every command a level record may name: the timeline actions, and the consent gate.
    std::set<uint32_t> known;
    for (const char* name : {"tween_camera", "scale_time", "disable_touches", "set_active", "show_menu",
                             "show_tutorial", "prepare_level", "start_game", "show_black_screen", "treat", "play_music",
                             "check_gdpr", "victory", "restart", "hide_ui", "print", "gdpr"})
        known.insert(CU::hash(name));

    ASSERT_EQ(region["timelines"].size(), 1u);
    const Json& timeline = region["timelines"][0];
    EXPECT_EQ(keys(timeline),
              (std::vector<std::string>{"id", "parent_id", "prefabName", "name", "timeline", "script"}));
    ASSERT_EQ(keys(timeline["timeline"]), (std::vector<std::string>{"records"}));
    const Json& records = timeline["timeline"]["records"];

    std::vector<uint32_t> commands;
    double last_time = 0.0;
    for (const Json& r : records) {
        ASSERT_EQ(keys(r), (std::vector<std::string>{"time", "cmd_hash", "object_id", "hash", "s", "f", "f1", "f2", "i",
                                                     "param_hash", "flags", "event_type"}));
        const auto cmd = r["cmd_hash"].get<uint32_t>();
        EXPECT_TRUE(known.contains(cmd)) << "unknown command hash " << cmd;
        EXPECT_GE(r["time"].get<double>(), last_time) << "records out of time order";
        last_time = r["time"].get<double>();
        // Only the consent record is a gate; nothing is a label or an event gate.
        EXPECT_EQ(r["flags"], cmd == CU::hash("gdpr") ? 1 : 0) << cmd;
        commands.push_back(cmd);
    }
    EXPECT_EQ(commands, (std::vector<uint32_t>{CU::hash("prepare_level"), CU::hash("hide_ui"), CU::hash("check_gdpr"),
                                               CU::hash("gdpr"), CU::hash("start_game"), CU::hash("show_tutorial")}));
    EXPECT_EQ(records.back()["hash"], CU::hash("hall_move_tutorial"));
}

}  // namespace
