// The game as a user starts it: `fangwick --headless ...`, its exit status, messages and report file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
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
    const std::string overflow = (dir.path() / "overflow.json").string();
    std::ofstream(overflow) << "{\"actions\": [\n  {\"at\": 1e309, \"tap\": [1, 2]}]}";
    // A FIFO nobody writes to would block a plain read for ever; /dev/zero would fill the memory.
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--headless --frames 10 --seconds 1", "--seconds and --frames cannot be given together"},
        {"--headless --colour blue", "unknown flag --colour"},
        {"--headless --lang pt-PT", "--lang needs one of en de fr es it pt nl pl tr sv, not \"pt-PT\""},
        {"--headless --seed x", "--seed needs a whole number"},
        {"--headless --script " + truncated, truncated},
        {"--headless --script " + unknown_action, "actions[0]"},
        {"--headless --script " + (dir.path() / "missing.json").string(), "missing.json"},
        {"--headless --script " + overflow,
         "not JSON: line 2, column 10: [json.exception.out_of_range.406] number overflow parsing '1e309'"},
        {"--headless --script " + fifo, "not a regular file: " + fifo},
        {"--headless --script /dev/zero", "not a regular file: /dev/zero"},
        {"--headless --procedure 'GiraffePatient=napkin'", "no patient template \"GiraffePatient\""},
        {"--headless --procedure 'ZebraGirlPatient=forceps,5,seven'", "tooth number \"seven\" is not a decimal"},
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
        "screen",         "state",        "state_value", "level_started",   "region_ready",    "visible_dialog",
        "consent_dialog", "language",     "gates",       "timeline_paused", "waiting_animals", "camera",
        "player_data",    "player_prefs", "key_values",  "music",           "interface",       "errors",
        "patients",       "tutorial",     "frames",      "timing"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(report["frames"], 30);
    EXPECT_EQ(report["patients"], Json::array());
}

TEST(HeadlessRunTest, TheLanguageComesFromTheLocaleVariablesUnlessGivenAndIsReported) {
    struct Case {
        std::string environment;
        std::string flags;
        std::string language;
    };
    const std::vector<Case> cases{
        {"LANG=fr_FR.UTF-8", "", "fr"},
        {"LANG=xx_YY.UTF-8", "", "en"},
        {"LANG=C.UTF-8", "", "en"},
        {"LC_ALL=pt_PT.UTF-8 LC_MESSAGES=sv_SE LANG=de_DE.UTF-8", "", "pt"},
        {"LC_ALL= LC_MESSAGES=sv_SE LANG=de_DE.UTF-8", "", "sv"},
        {"LANG=de_DE.UTF-8", "--lang tr", "tr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + " " + c.flags);
        testing_support::TempDir dir;
        const std::string report_file = (dir.path() / "report.json").string();
        const testing_support::ProcessRun run =
            testing_support::run_process("env -u LC_ALL -u LC_MESSAGES -u LANG " + c.environment + " " +
                                         FANGWICK_GAME_PATH + " --headless --frames 1 " + c.flags + " --data-dir " +
                                         (dir.path() / "data").string() + " --report " + report_file);
        ASSERT_EQ(run.status, 0) << run.output;
        std::ifstream in(report_file);
        EXPECT_EQ(Json::parse(in)["language"], c.language);
    }
}

TEST(HeadlessRunTest, ZeroFramesBootsWithoutAFrameAndReportsTruly) {
    testing_support::TempDir dir;
    const std::string report_file = (dir.path() / "report.json").string();
    const testing_support::ProcessRun run =
        game("--headless --frames 0 --data-dir " + (dir.path() / "data").string() + " --report " + report_file);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    std::ifstream in(report_file);
    const Json report = Json::parse(in);
    EXPECT_EQ(report["frames"], 0);
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["player_data"]["session_number"], 1);  // booted: the launch is counted
    EXPECT_EQ(report["level_started"], false);              // but no frame has started the level
}

TEST(HeadlessRunTest, AReportPathThatIsALinkIsWrittenThroughNotReplaced) {
    testing_support::TempDir dir;
    const std::filesystem::path target = dir.path() / "target.json";
    const std::filesystem::path link = dir.path() / "report.json";
    std::ofstream(target) << "old";
    std::filesystem::create_symlink(target, link);
    const testing_support::ProcessRun run =
        game("--headless --frames 1 --data-dir " + (dir.path() / "data").string() + " --report " + link.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::ifstream in(target);
    EXPECT_EQ(Json::parse(in)["frames"], 1);
}

}  // namespace
