// The autoplay bot on the real game: with a fixed seed it treats every patient it takes to the end, each
// patient's entries follow its procedure, the game passes through every treatment state and back to the
// hallway, and the same seed gives the same report (apart from the wall clock and the memory figures).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "common/temp_dir.h"
#include "world/game_system.h"

namespace {

using engine::Json;

class AutoplayTest : public ::testing::Test {
protected:
    Json play(int64_t patients, uint64_t seed, std::vector<std::pair<std::string, std::string>> procedures = {},
              int width = 1280, int height = 720) {
        app::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        options.data_dir = (dir.path() / ("data" + std::to_string(++runs))).string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.seed = seed;
        options.autoplay = patients;
        options.procedures = std::move(procedures);
        app::HeadlessGame game(options);
        std::string error;
        EXPECT_TRUE(game.prepare(error)) << error;
        game.run();
        Json report = game.report();
        report.erase("timing");
        for (Json& patient : report["patients"]) patient.erase("rss_kb");
        return report;
    }

    // The tool steps of a procedure text, in order ("next" ends a group and is no step of its own).
    static std::vector<std::string> tools_of(const std::string& procedure) {
        std::vector<std::string> tools;
        for (const auto& step : Vesper::World::GameSystem::parse_procedure(procedure).tool_sequence)
            if (step.tool_name != "next") tools.push_back(step.tool_name);
        return tools;
    }

    testing_support::TempDir dir;
    int runs = 0;
};

TEST_F(AutoplayTest, EveryPatientIsTreatedToTheEndInProcedureOrderAndTheSameSeedGivesTheSameReport) {
    const Json report = play(3, 7);
    ASSERT_EQ(report["patients"].size(), 3u) << report.dump(1);
    std::vector<std::string> templates;
    std::set<std::string> visited;
    for (const Json& patient : report["patients"]) {
        SCOPED_TRACE(patient.dump(1));
        EXPECT_TRUE(patient["completed"].get<bool>());
        const std::string name = patient["template"];
        templates.push_back(name);
        EXPECT_EQ(patient["procedure"], std::string(Vesper::World::GameSystem::procedure_for(name)));
        std::vector<std::string> tools;
        for (const Json& entry : patient["entries"]) {
            tools.push_back(entry["tool"]);
            EXPECT_TRUE(entry["completed"].get<bool>());
            EXPECT_GT(entry["game_seconds"].get<double>(), 0.0);
        }
        EXPECT_EQ(tools, tools_of(patient["procedure"]));
        const std::vector<std::string> states = patient["states"];
        for (const char* state :
             {"TreatmentTransition", "TreatmentPickTool", "TreatmentApplyTool", "TreatmentToolComplete"})
            EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << state;
        EXPECT_EQ(states.front(), "Hallway");
        EXPECT_EQ(states.back(), "Hallway");
        visited.insert(states.begin(), states.end());
    }
    // TreatmentDropTool comes only where a held tool is put back before its entry completes (a placed brace,
    // the sucker): not with every patient, but within a run.
    EXPECT_TRUE(visited.contains("TreatmentDropTool"));
    // The least treated template first: three patients, three templates.
    std::sort(templates.begin(), templates.end());
    EXPECT_EQ(std::unique(templates.begin(), templates.end()), templates.end());

    EXPECT_EQ(play(3, 7), report);
}

TEST_F(AutoplayTest, AProcedureGivenForEveryPatientReplacesTheirOwnAndSkipsWhatTheTrayLacks) {
    // A tool the tray lacks takes no turn; a tooth outside the patient's teeth is skipped, and an entry left
    // without teeth is done at once.
    const Json report = play(1, 3, {{"*", "napkin; next; hammer; brush,2,99; next; sucker"}});
    ASSERT_EQ(report["patients"].size(), 1u) << report.dump(1);
    const Json& patient = report["patients"][0];
    EXPECT_TRUE(patient["completed"].get<bool>()) << patient.dump(1);
    EXPECT_EQ(patient["procedure"], "napkin; next; hammer; brush,2,99; next; sucker");
    std::vector<std::string> tools;
    for (const Json& entry : patient["entries"]) tools.push_back(entry["tool"]);
    EXPECT_EQ(tools, (std::vector<std::string>{"napkin", "brush", "sucker"})) << patient.dump(1);
}

TEST_F(AutoplayTest, ProceduresThatCouldNeverBeFinishedAreMendedAndPlayedToTheEnd) {
    const struct {
        const char* procedure;
        int errors;  // the one line naming what was capped
    } cases[] = {
        // The x-ray shares its group with a tool picked from the tray: the tray still comes in.
        {"napkin; next; xray; brush,1; next; syringe; next; scalpel; next; cottonwool; next; antisepticsurgery", 0},
        // The second tweezers finds all the garbage gone already.
        {"napkin; next; tweezers; next; tweezers; next; sucker", 0},
        // A veneer for every tooth: the holder has a slot for each, so nothing is capped. More pulled
        // teeth than the plate has places.
        {"napkin; next; veneer,1,2,3,4,5,6,7,8,9,10,11,12; next; sucker", 0},
        {"napkin; next; forceps,1,2,3,4,5,6,7; next; sucker", 1},
        // A tooth named by two veneer entries has its veneer after the first.
        {"napkin; next; veneer,1,2; next; veneer,2,3,3; next; sucker", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        const Json report = play(1, 3, {{"*", c.procedure}});
        ASSERT_EQ(report["patients"].size(), 1u);
        const Json& patient = report["patients"][0];
        EXPECT_TRUE(patient["completed"].get<bool>()) << patient.dump(1);
        std::vector<std::string> tools;
        for (const Json& entry : patient["entries"]) tools.push_back(entry["tool"]);
        EXPECT_EQ(tools, tools_of(c.procedure));
        EXPECT_EQ(report["errors"], c.errors);
    }
}

TEST_F(AutoplayTest, TheGumSurgeryIsPlayedToTheEndOnElephantsAndOnOtherKinds) {
    const std::string procedure =
        "napkin; next; xray; next; syringe; next; scalpel; next; cottonwool; next; antisepticsurgery";
    const Json report = play(3, 7, {{"*", procedure}});
    ASSERT_EQ(report["patients"].size(), 3u) << report.dump(1);
    std::set<bool> elephants;
    for (const Json& patient : report["patients"]) {
        SCOPED_TRACE(patient.dump(1));
        EXPECT_TRUE(patient["completed"].get<bool>());
        EXPECT_EQ(patient["procedure"], procedure);
        std::vector<std::string> tools;
        for (const Json& entry : patient["entries"]) {
            tools.push_back(entry["tool"]);
            EXPECT_TRUE(entry["completed"].get<bool>());
        }
        EXPECT_EQ(tools, tools_of(procedure));
        elephants.insert(patient["template"].get<std::string>().find("Elephant") != std::string::npos);
    }
    EXPECT_EQ(elephants, (std::set<bool>{false, true}));
}

TEST_F(AutoplayTest, APatientNotFinishedInTenMinutesIsLeftByTheHomeButtonAndTheNextOneIsTaken) {
    // The bowl treats no tooth: the bot holds it over tooth 1 until it gives up.
    const Json report = play(2, 4, {{"*", "napkin; next; bowl,1"}});
    ASSERT_EQ(report["patients"].size(), 2u) << report.dump(1);
    for (const Json& patient : report["patients"]) {
        SCOPED_TRACE(patient.dump(1));
        EXPECT_FALSE(patient["completed"].get<bool>());
        ASSERT_EQ(patient["entries"].size(), 2u);
        EXPECT_TRUE(patient["entries"][0]["completed"].get<bool>());
        const Json& stuck = patient["entries"][1];
        EXPECT_EQ(stuck["tool"], "bowl");
        EXPECT_FALSE(stuck["completed"].get<bool>());
        // Ten minutes from the tap, less the walk, the seating and the napkin.
        EXPECT_GT(stuck["game_seconds"].get<double>(), 560.0);
        EXPECT_LT(stuck["game_seconds"].get<double>(), 600.0);
        EXPECT_EQ(patient["states"].back(), "Hallway");
    }
}

// The hallway is narrower on a 4:3 or square screen: the bot still finds every animal it wants.
TEST_F(AutoplayTest, TheBotPlaysFivePatientsOnNarrowScreens) {
    for (const auto& [width, height] : {std::pair{960, 720}, std::pair{720, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Json report = play(5, 2, {}, width, height);
        EXPECT_EQ(report["screen"], Json::array({width, height}));
        ASSERT_EQ(report["patients"].size(), 5u);
        for (const Json& patient : report["patients"]) EXPECT_TRUE(patient["completed"].get<bool>());
    }
}

}  // namespace
