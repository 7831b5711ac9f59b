// Bad input in the data folder, the package or the level: the game logs one clear line naming the file
// or item, keeps what works or falls back to the packaged copy (a damaged installed file is kept aside,
// never deleted), and never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "common/process.h"
#include "common/temp_dir.h"
#include "engine/core/atomic_file.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path PACKAGE = FANGWICK_TEST_PACKAGE_DIR;
const fs::path DB_SOURCES = fs::path(FANGWICK_SOURCE_DIR) / "assets" / "db";

std::string read_file(const fs::path& file) {
    std::string bytes, error;
    EXPECT_TRUE(engine::read_whole_file(file, bytes, error)) << error;
    return bytes;
}

void write_file(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A copy of the packaged world database's sources with `change` applied to the level, built into `out`.
void build_world(const fs::path& work, const fs::path& out, const std::function<void(Json& level)>& change) {
    const fs::path sources = work / "db-src";
    fs::remove_all(sources);
    fs::create_directories(sources);
    fs::copy(DB_SOURCES / "game_world", sources / "game_world", fs::copy_options::recursive);
    const fs::path level_file = sources / "game_world" / "levels" / "level_hallway.json";
    Json level = Json::parse(read_file(level_file));
    change(level["json"]);
    write_file(level_file, level.dump(4));
    const testing_support::ProcessRun build =
        testing_support::run_process(std::string(FANGWICK_TOOL_PATH) + " db build " + sources.string() + " " +
                                     out.string() + " --app-version 0.1.0");
    ASSERT_EQ(build.status, 0) << build.output;
}

struct Folders {
    fs::path data;     // the data folder
    fs::path package;  // the package the run uses
    fs::path work;
};

struct Case {
    const char* name;
    std::function<void(const Folders&)> prepare;
    int status;              // exit status of the run
    std::string line;        // a fragment of the log line naming the problem
    const char* kept_aside;  // an installed file expected to be kept aside, or nullptr
};

void first_run(const Folders& s) {
    const testing_support::ProcessRun run =
        testing_support::run_process(std::string(FANGWICK_GAME_PATH) + " --headless --frames 2 --data-dir " +
                                     s.data.string() + " --package " + s.package.string());
    ASSERT_EQ(run.status, 0) << run.output;
}

TEST(BadInputTest, DamagedFilesAndLevelsAreNamedAndNeverCrashTheGame) {
    const std::vector<Case> cases{
        {"truncated state file in the data folder",
         [](const Folders& s) {
             first_run(s);
             const std::string bytes = read_file(s.data / "game_world_state");
             write_file(s.data / "game_world_state", bytes.substr(0, bytes.size() / 3));
         },
         0, "game_world_state is not usable", "game_world_state"},
        {"state file that is not a database",
         [](const Folders& s) { write_file(s.data / "game_world_state", "my shopping list\n"); }, 0,
         "game_world_state is not usable (file is not a database)", "game_world_state"},
        {"foreign database as the framework file",
         [](const Folders& s) { fs::copy_file(s.package / "assets" / "game_world_state", s.data / "vesper"); }, 0,
         "vesper is not usable (no table \"session\")", "vesper"},
        {"truncated world file in the data folder",
         [](const Folders& s) {
             const std::string bytes = read_file(s.package / "assets" / "game_world");
             write_file(s.data / "game_world", bytes.substr(0, 100));
         },
         0, "game_world is not usable", "game_world"},
        {"world file without its migration record",
         [](const Folders& s) {
             build_world(s.work, s.work / "built", [](Json&) {});
             // The same world with an empty meta table.
             const fs::path sources = s.work / "db-src" / "game_world";
             write_file(sources / "meta.json", "[]");
             const testing_support::ProcessRun build = testing_support::run_process(
                 std::string(FANGWICK_TOOL_PATH) + " db build " + (s.work / "db-src").string() + " " + s.data.string());
             ASSERT_EQ(build.status, 0) << build.output;
         },
         0, "game_world has no migration record", nullptr},
        {"packaged state file missing, the installed one still sound",
         [](const Folders& s) {
             first_run(s);
             fs::remove(s.package / "assets" / "game_world_state");
         },
         0, "assets/game_world_state is not usable: missing", nullptr},
        {"packaged world file truncated and none installed",
         [](const Folders& s) {
             const std::string bytes = read_file(s.package / "assets" / "game_world");
             write_file(s.package / "assets" / "game_world", bytes.substr(0, 200));
         },
         1, "no usable copy of the database \"game_world\"", nullptr},
        {"level with a block whose template does not exist",
         [](const Folders& s) {
             build_world(s.work, s.package / "assets",
                         [](Json& level) { level["regions"][0]["other"][1]["prefabName"] = "NoSuchBlock"; });
         },
         0, "NoSuchBlock", nullptr},
        {"level whose region text is malformed JSON",
         [](const Folders& s) {
             build_world(s.work, s.package / "assets", [](Json& level) {
                 level["regions"][0]["regionJson"] = "{\"disabled\": false, \"position\": {\"x\": 0,";
             });
         },
         0, "regionJson", nullptr},
        {"timeline record naming no action",
         [](const Folders& s) {
             build_world(s.work, s.package / "assets", [](Json& level) {
                 Json& records = level["regions"][0]["timelines"][0]["timeline"]["records"];
                 Json stray = records[0];
                 stray["cmd_hash"] = "no_such_action";
                 records.push_back(stray);
             });
         },
         0, "names no action", nullptr},
        {"timeline jumping back to a label at the same time",
         [](const Folders& s) {
             build_world(s.work, s.package / "assets", [](Json& level) {
                 Json& records = level["regions"][0]["timelines"][0]["timeline"]["records"];
                 records[1]["flags"] = 2;
                 records[1]["hash"] = "again";
                 Json jump = records[1];
                 jump["cmd_hash"] = 2119168300u;  // the jump control record
                 jump["flags"] = 0;
                 records.insert(records.begin() + 2, jump);
             });
         },
         0, "records ran in one frame, looping through label", nullptr},
        {"level with more regions than a level may have",
         [](const Folders& s) {
             build_world(s.work, s.package / "assets", [](Json& level) {
                 const Json region = level["regions"][0];
                 for (int i = 0; i < 64; ++i) level["regions"].push_back(region);
             });
         },
         0, "is refused: regions: 65 regions, more than 64", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const Folders setup{dir.path() / "data", dir.path() / "package", dir.path() / "work"};
        fs::create_directories(setup.data);
        fs::create_directories(setup.work);
        fs::copy(PACKAGE, setup.package, fs::copy_options::recursive);
        c.prepare(setup);
        const std::string report = (dir.path() / "report.json").string();
        const testing_support::ProcessRun run = testing_support::run_process(
            std::string(FANGWICK_GAME_PATH) + " --headless --frames 120 --data-dir " + setup.data.string() +
            " --package " + setup.package.string() + " --report " + report);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        if (c.kept_aside) {
            EXPECT_TRUE(fs::exists(setup.data / (std::string(c.kept_aside) + ".unreadable-1")));
            EXPECT_TRUE(fs::exists(setup.data / c.kept_aside));
        }
        if (c.status == 0) {
            EXPECT_TRUE(fs::exists(report));
        }
    }
}

}  // namespace
