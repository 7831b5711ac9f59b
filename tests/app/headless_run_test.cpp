// The game as a user starts it: `fangwick --headless ...`, its exit status, messages and report file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

using Json = nlohmann::ordered_json;

testing_support::ProcessRun game(const std::string& args) {
    return testing_support::run_process(std::string(FANGWICK_GAME_PATH) + " " + args);
}

TEST(HeadlessRunTest, BadFlagsAndScriptsEndWithStatusTwoAndAMessage) {
    testing_support::TempDir dir;
    const std::string truncated = (dir.path() / "truncated.json").string();
    std::ofstream(truncated) << R"({"actions": [{"at": 1, "tap": )";
    const std::string unknown_action = (dir.path() / "unknown.json").string();
    std::ofstream(unknown_action) << R"({"actions": [{"at": 1, "wave": [1, 2]}]})";
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--headless --frames 10 --seconds 1", "--seconds and --frames cannot be given together"},
        {"--headless --colour blue", "unknown flag --colour"},
        {"--headless --seed x", "--seed needs a whole number"},
        {"--headless --script " + truncated, truncated},
        {"--headless --script " + unknown_action, "actions[0]"},
        {"--headless --script " + (dir.path() / "missing.json").string(), "missing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const testing_support::ProcessRun run = game(c.args + " --data-dir " + dir.str());
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(HeadlessRunTest, RunWritesTheReportInItsKeyOrder) {
    testing_support::TempDir dir;
    const std::string report_file = (dir.path() / "report.json").string();
    const testing_support::ProcessRun run =
        game("--headless --frames 30 --data-dir " + (dir.path() / "data").string() + " --report " + report_file);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(report_file);
    const Json report = Json::parse(in);
    std::vector<std::string> keys;
    for (const auto& [key, value] : report.items()) keys.push_back(key);
    const std::vector<std::string> expected{
        "state",      "state_value",     "level_started",   "region_ready", "visible_dialog", "consent_dialog",
        "gates",      "timeline_paused", "waiting_animals", "camera",       "player_data",    "player_prefs",
        "key_values", "music",           "errors",          "frames",       "timing"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(report["frames"], 30);
}

}  // namespace
