// The pointing finger over launches: five autoplay runs on one data folder. In the first three launches
// the finger shows as the tray arrives for each patient's first entries; from the fourth on it waits for the
// longer pause without touches, which the bot, picking every tool at once, never makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "common/temp_dir.h"
#include "world/game_system.h"

namespace {

using engine::Json;

Json play_launch(const std::string& data_dir) {
    app::HeadlessOptions options;
    options.headless = true;
    options.data_dir = data_dir;
    options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
    options.seed = 11;
    options.autoplay = 2;
    app::HeadlessGame game(options);
    std::string error;
    EXPECT_TRUE(game.prepare(error)) << error;
    game.run();
    return game.report();
}

int total(const Json& tutorial) {
    int sum = 0;
    for (const auto& [tool, count] : tutorial.items()) sum += count.get<int>();
    return sum;
}

TEST(TutorialRunTest, TheFirstThreeLaunchesShowTheFingerAsTheTrayArrivesAndLaterOnesFarLess) {
    testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    std::vector<int> totals;
    for (int launch = 1; launch <= 5; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        const Json report = play_launch(data);
        ASSERT_EQ(report["player_data"]["session_number"], launch);
        ASSERT_EQ(report["patients"].size(), 2u);
        const Json& tutorial = report["tutorial"];
        totals.push_back(total(tutorial));
        if (launch > 3) continue;
        for (const Json& patient : report["patients"]) {
            const auto steps =
                Vesper::World::GameSystem::parse_procedure(patient["procedure"].get<std::string>()).tool_sequence;
            ASSERT_FALSE(steps.empty());
            EXPECT_TRUE(tutorial.contains(steps.front().tool_name)) << tutorial.dump() << " " << patient["procedure"];
        }
    }
    for (int late = 3; late < 5; ++late)
        for (int early = 0; early < 3; ++early) EXPECT_LT(totals[late], totals[early]) << late + 1 << " " << early + 1;
}

}  // namespace
