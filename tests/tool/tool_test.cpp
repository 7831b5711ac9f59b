// The content tool as a user runs it: output, exit status and error messages.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/temp_dir.h"

namespace {

struct ToolRun {
    int status;
    std::string output;  // stdout and stderr
};

ToolRun run_tool(const std::string& args) {
    const std::string command = std::string(FANGWICK_TOOL_PATH) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start: " << command;
        return {-1, ""};
    }
    ToolRun run{-1, ""};
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ToolTest, HashPrintsEachNameWithItsHash) {
    const ToolRun run = run_tool("hash true false SLevelIdList");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "true\t1174989559\nfalse\t795395709\nSLevelIdList\t2464405030\n");
}

TEST(ToolTest, BuildAndDumpRoundTripAndFailuresExitNonZero) {
    testing_support::TempDir dir;
    const auto src = dir.path() / "src";
    std::filesystem::create_directories(src / "game_world");
    std::ofstream(src / "game_world" / "meta.json")
        << R"([{"id": 1443428288, "json": {"version": "", "migrate": true}}])";
    const std::string out = (dir.path() / "out").string();

    const ToolRun build = run_tool("db build " + src.string() + " " + out + " --app-version 2.3");
    EXPECT_EQ(build.status, 0) << build.output;
    const ToolRun dump = run_tool("db dump " + out + "/game_world");
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.output,
              "{\n    \"meta\": [\n        {\n            \"id\": 1443428288,\n            \"json\": {\n"
              "                \"version\": \"2.3\",\n                \"migrate\": true\n            }\n        }\n    "
              "]\n}\n");

    std::ofstream(src / "game_world" / "data.json") << R"([{"id": "x", "json": {"level_id": ""}}])";
    const ToolRun broken = run_tool("db build " + src.string() + " " + out);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("data.json: row 1: member \"level_id\""), std::string::npos) << broken.output;

    EXPECT_EQ(run_tool("db dump " + out + "/nothing").status, 1);
    EXPECT_EQ(run_tool("").status, 2);
    EXPECT_EQ(run_tool("hash").status, 2);
    EXPECT_EQ(run_tool("db build only-one").status, 2);
}

TEST(ToolTest, ProcedurePrintsTheStepsAsJsonAndBadTextExitsTwo) {
    const ToolRun good = run_tool("procedure ' napkin ; next;brush, 2,,4 ;'");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(good.output,
              R"({"tool_sequence":[{"tool_name":"napkin","tooth_indices":[]},{"tool_name":"next","tooth_indices":[]},)"
              R"({"tool_name":"brush","tooth_indices":[2,4]}]})"
              "\n");
    // A text without a step, and a tool the tray does not have, are refused naming the text.
    const struct {
        const char* text;
        const char* message;
    } refused[] = {{"' ; '", "bad procedure: the procedure \" ; \" has no step"},
                   {"''", "bad procedure: the procedure \"\" has no step"},
                   {"'napkin; frobnicate,2'", "bad procedure: no tool \"frobnicate\" in the tray"}};
    for (const auto& r : refused) {
        const ToolRun run = run_tool(std::string("procedure ") + r.text);
        EXPECT_EQ(run.status, 2) << r.text;
        EXPECT_NE(run.output.find(r.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("tool_sequence"), std::string::npos) << run.output;
    }
    const ToolRun bad = run_tool("procedure 'drill,1,two'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("bad procedure: procedure step \"drill,1,two\": tooth number \"two\""), std::string::npos)
        << bad.output;
    EXPECT_EQ(run_tool("procedure").status, 2);
}

}  // namespace
