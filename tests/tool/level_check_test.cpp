// `fangwick-tool level check`: each kind of problem in a level is one line naming the item, with a
// non-zero exit status; the packaged level is sound.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string PACKAGED_LEVEL = std::string(FANGWICK_SOURCE_DIR) + "/assets/db/game_world/levels/level_hallway.json";

Json packaged_level() {
    std::ifstream in(PACKAGED_LEVEL);
    return Json::parse(in);
}

std::set<std::string> lines_of(const std::string& output) {
    std::set<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

testing_support::ProcessRun check(const std::string& file) {
    return testing_support::run_process(std::string(FANGWICK_TOOL_PATH) + " level check " + file);
}

TEST(LevelCheckTest, PackagedLevelIsSound) {
    const testing_support::ProcessRun run = check(PACKAGED_LEVEL);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, PACKAGED_LEVEL + ": ok\n");
}

TEST(LevelCheckTest, EachProblemIsOneLineNamingTheItem) {
    struct Case {
        const char* name;
        std::function<void(Json& region)> change;
        std::string expected;  // the one line the change adds, after "<file>: "
    };
    const std::vector<Case> cases{
        {"unknown action", [](Json& r) { r["timelines"][0]["timeline"]["records"][1]["cmd_hash"] = "dance"; },
         "regions[0].timelines[0].records[1]: unknown action \"dance\""},
        {"action given as a number nothing is registered under",
         [](Json& r) { r["timelines"][0]["timeline"]["records"][1]["cmd_hash"] = 12345; },
         "regions[0].timelines[0].records[1]: unknown action 12345"},
        {"record naming no action", [](Json& r) { r["timelines"][0]["timeline"]["records"][0]["cmd_hash"] = 0; },
         "regions[0].timelines[0].records[0]: record names no action"},
        {"missing camera view", [](Json& r) { r["cameraViews"] = Json::array(); },
         "cameraViews: no camera view named \"cv_office_distant\", which the game moves the camera to"},
        {"block without a template", [](Json& r) { r["other"][1]["prefabName"] = "NoSuchBlock"; },
         "regions[0].other[1]: block template \"NoSuchBlock\" is not registered (Prefabs/Blocks/NoSuchBlock)"},
        {"gate nothing opens", [](Json& r) { r["timelines"][0]["timeline"]["records"][3]["cmd_hash"] = "secret_door"; },
         "regions[0].timelines[0].records[3]: gate \"secret_door\" is never opened by the game"},
        {"malformed region text", [](Json& r) { r["regionJson"] = "{\"disabled\": fal"; },
         "regions[0].regionJson: malformed JSON text"},
        {"region text with a number no double holds", [](Json& r) { r["regionJson"] = "{\"disabled\": 1e309}"; },
         "regions[0].regionJson: malformed JSON text: line 1, column 14: [json.exception.out_of_range.406]"},
        {"flags that are not a number", [](Json& r) { r["timelines"][0]["timeline"]["records"][0]["flags"] = "gate"; },
         "regions[0].timelines[0].records[0]: flags is not a 32-bit whole number"},
        {"jump back to a label at the same time",
         [](Json& r) {
             Json& records = r["timelines"][0]["timeline"]["records"];
             records[1]["flags"] = 2;
             records[1]["hash"] = "again";
             Json jump = records[1];
             jump["cmd_hash"] = 2119168300u;  // the jump control record
             jump["flags"] = 0;
             records.insert(records.begin() + 2, jump);
         },
         "regions[0].timelines[0].records[2]: the jump to label \"again\" (records[1]) loops for ever in one frame"},
        {"time scale above the highest",
         [](Json& r) {
             Json& record = r["timelines"][0]["timeline"]["records"][1];
             record["cmd_hash"] = "scale_time";
             record["f"] = 1e6;
         },
         "regions[0].timelines[0].records[1]: time scale 1000000.0 is above the highest, 100.0 (the game clamps it)"},
        {"more timeline records than the game takes",
         [](Json& r) {
             Json& records = r["timelines"][0]["timeline"]["records"];
             const Json last = records.back();
             while (records.size() <= 2048) records.push_back(last);
         },
         "regions[0].timelines[0]: 2049 timeline records, more than 2048 (the game refuses the level)"},
    };
    testing_support::TempDir dir;
    const std::string baseline_file = (dir.path() / "baseline.json").string();
    std::ofstream(baseline_file) << packaged_level().dump(4);
    std::set<std::string> baseline;
    for (const std::string& line : lines_of(check(baseline_file).output))
        baseline.insert(line.substr(line.find(": ") + 2));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json level = packaged_level();
        c.change(level["json"]["regions"][0]);
        const std::string file = (dir.path() / "level.json").string();
        std::ofstream(file) << level.dump(4);
        const testing_support::ProcessRun run = check(file);
        EXPECT_EQ(run.status, 1) << run.output;
        std::vector<std::string> added;
        for (const std::string& line : lines_of(run.output)) {
            ASSERT_EQ(line.rfind(file + ": ", 0), 0u) << line;
            const std::string rest = line.substr(file.size() + 2);
            if (!baseline.contains(rest)) added.push_back(rest);
        }
        ASSERT_EQ(added.size(), 1u) << run.output;
        EXPECT_EQ(added[0].rfind(c.expected, 0), 0u) << added[0];
    }
}

TEST(LevelCheckTest, UnreadableOrMalformedFileIsOneLineNamingIt) {
    testing_support::TempDir dir;
    const std::string truncated = (dir.path() / "truncated.json").string();
    std::ofstream(truncated) << packaged_level().dump(4).substr(0, 300);
    const std::string missing = (dir.path() / "missing.json").string();
    const std::string overflow = (dir.path() / "overflow.json").string();
    std::ofstream(overflow) << R"({"json": {"regions": [{"disabled": 1e309}]}})";
    const std::string oversized = (dir.path() / "oversized.json").string();
    std::ofstream(oversized) << std::string((2u << 20) + 1, ' ');
    for (const std::string& file : {truncated, missing, overflow, oversized}) {
        SCOPED_TRACE(file);
        const testing_support::ProcessRun run = check(file);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(lines_of(run.output).size(), 1u) << run.output;
        EXPECT_EQ(run.output.rfind(file + ": ", 0), 0u) << run.output;
    }
}

TEST(LevelCheckTest, HelpStatesTheLimits) {
    const testing_support::ProcessRun run = check("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* limit : {"2097152 bytes", "64 regions", "2048 objects", "2048 records per timeline",
                              "10000 records in a frame", "scale_time above 100"})
        EXPECT_NE(run.output.find(limit), std::string::npos) << limit << "\n" << run.output;
}

}  // namespace
