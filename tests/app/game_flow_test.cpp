// The real game, headless, from its packaged content: the first run waits for consent in the hallway
// intro, a tap on the accept button opens the hallway, a second run remembers, and a finger swipes the
// hallway with inertia and a rubber-band edge. The same seed and script give the same report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "common/temp_dir.h"
#include "content/scenes/play_window_builder.h"
#include "content/templates/hallway_layout.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/input/keys.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/transform.h"
#include "presentation/audio/sfx.h"

namespace {

using engine::Json;
namespace layout = content::hallway_layout;

class GameFlowTest : public ::testing::Test {
protected:
    // A game over this test's data folder, with a script when `script` is not empty.
    std::unique_ptr<app::HeadlessGame> game(const std::string& script = "", uint64_t seed = 1, int64_t frames = 600) {
        app::HeadlessOptions options;
        options.headless = true;
        options.data_dir = (dir.path() / data_folder).string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.seed = seed;
        options.frames = frames;
        if (!script.empty()) {
            options.script_file = (dir.path() / ("script" + std::to_string(++scripts) + ".json")).string();
            std::ofstream(options.script_file) << script;
        }
        auto g = std::make_unique<app::HeadlessGame>(options);
        std::string error;
        EXPECT_TRUE(g->prepare(error)) << error;
        return g;
    }

    static Json run(app::HeadlessGame& g) {
        g.run();
        Json report = g.report();
        report.erase("timing");
        return report;
    }

    static float camera_x() { return engine::cameras().main()->transform().position().x; }

    static std::string accept_at(double seconds) {
        return R"({"actions": [{"at": )" + std::to_string(seconds) + R"(, "tap": ")" + content::CONSENT_ACCEPT_BUTTON +
               R"("}]})";
    }

    testing_support::TempDir dir;
    std::string data_folder = "data";
    int scripts = 0;
};

TEST_F(GameFlowTest, FirstRunWaitsAtTheConsentGateWithTheHallwayMusic) {
    auto g = game();
    const Json report = run(*g);
    EXPECT_EQ(report["state"], "HallwayStartTransition");
    EXPECT_EQ(report["state_value"], 0);
    EXPECT_EQ(report["level_started"], true);
    EXPECT_EQ(report["region_ready"], true);
    EXPECT_EQ(report["consent_dialog"], true);
    EXPECT_EQ(report["gates"], Json::parse(R"({"gdpr": false})"));
    EXPECT_EQ(report["music"], SFX::HALLWAY_MUSIC);
    EXPECT_EQ(report["player_data"]["session_number"], 1);
    EXPECT_EQ(report["errors"], 0);
    ASSERT_EQ(report["waiting_animals"].size(), static_cast<size_t>(layout::PLACEMENT_COUNT));
    // Eight spots, sixteen templates: no animal twice.
    std::set<std::string> kinds;
    for (const Json& animal : report["waiting_animals"]) {
        kinds.insert(animal["template"].get<std::string>());
        EXPECT_EQ(animal["active"], true);
        EXPECT_FLOAT_EQ(animal["position"][1].get<float>(), layout::FLOOR_Y);
    }
    EXPECT_EQ(kinds.size(), static_cast<size_t>(layout::PLACEMENT_COUNT));
    EXPECT_NEAR(report["camera"]["orthographic_size"].get<double>(), 6.71, 1e-4);
}

TEST_F(GameFlowTest, TappingAcceptOpensTheHallwayAndStoresTheConsentAndASecondRunRemembersIt) {
    auto first = game(accept_at(2.0));
    const Json report = run(*first);
    EXPECT_EQ(report["state"], "Hallway");
    EXPECT_EQ(report["state_value"], 1);
    EXPECT_EQ(report["consent_dialog"], false);
    EXPECT_EQ(report["gates"], Json::parse(R"({"gdpr": true})"));
    EXPECT_EQ(report["player_prefs"]["gdpr_accepted_v"], true);
    EXPECT_EQ(report["key_values"]["GDPRAccepted"], 1);
    EXPECT_EQ(report["errors"], 0);
    first.reset();

    auto second = game();
    const Json again = run(*second);
    EXPECT_EQ(again["player_data"]["session_number"], 2);
    EXPECT_EQ(again["consent_dialog"], false);
    EXPECT_EQ(again["state"], "Hallway");
    EXPECT_EQ(again["gates"], Json::parse(R"({"gdpr": true})"));
}

TEST_F(GameFlowTest, SwipePastTheHallwayEndOvershootsThenSpringsBackToTheLimit) {
    // Accept, then drag the hallway to the right beyond its start: the camera goes below min_x.
    auto g = game(R"({"actions": [{"at": 1.5, "tap": ")" + std::string(content::CONSENT_ACCEPT_BUTTON) +
                      R"("}, {"at": 3.0, "drag": {"from": [300, 400], "to": [1100, 400], "seconds": 0.5}}]})",
                  1, 60 * 8);
    g->boot();
    float lowest = 1e9f;
    while (g->frames_run() < 60 * 8) {
        g->step();
        lowest = std::min(lowest, camera_x());
    }
    EXPECT_LT(lowest, layout::CAMERA_MIN_X - 0.1f) << "no rubber-band overshoot";
    EXPECT_GE(lowest, layout::CAMERA_ABSOLUTE_MIN_X - 1e-4f);
    EXPECT_NEAR(camera_x(), layout::CAMERA_MIN_X, 1e-3f) << "did not spring back to the limit";
}

TEST_F(GameFlowTest, FlickInsideTheLimitsGlidesOnAndSlowsDown) {
    // Accept, then a quick flick to the left from the hallway's start: the camera moves right.
    auto g = game(R"({"actions": [{"at": 1.5, "tap": ")" + std::string(content::CONSENT_ACCEPT_BUTTON) +
                      R"("}, {"at": 3.0, "drag": {"from": [700, 400], "to": [640, 400], "seconds": 0.1}}]})",
                  1, 60 * 6);
    g->boot();
    while (g->frames_run() < 3 * 60 + 8) g->step();  // the flick has just been released
    std::vector<float> xs{camera_x()};
    while (g->frames_run() < 60 * 6) {
        g->step();
        xs.push_back(camera_x());
    }
    // The flick itself moved the camera 60 px x 40 / 1280 px = 1.875 units; the glide carries it on.
    EXPECT_GT(xs[10], xs[0] + 1.0f) << "no glide after the release";
    EXPECT_LT(xs[11] - xs[10], xs[1] - xs[0]) << "the glide does not slow down";
    EXPECT_LT(xs.back(), layout::CAMERA_MAX_X) << "the glide ran into the limit; the test wants it inside";
    EXPECT_EQ(xs.back(), xs[xs.size() - 2]) << "still moving two seconds later";
}

TEST_F(GameFlowTest, TheSeedChoosesTheWaitingAnimals) {
    Json first, second;
    {
        auto g = game("", 1, 60);
        first = run(*g)["waiting_animals"];
    }
    data_folder = "another";
    {
        auto g = game("", 2, 60);
        second = run(*g)["waiting_animals"];
    }
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first.dump(), second.dump());
}

TEST_F(GameFlowTest, SameSeedAndScriptGiveTheSameReportWhateverRanBeforeInTheProcess) {
    const std::string script = accept_at(1.5);
    Json first, second;
    {
        auto g = game(script, 7);
        first = run(*g);
    }
    // A different run in between changes the office choice, the registry, the commands and the tweens;
    // none of it may reach the next run.
    data_folder = "between";
    {
        auto g = game(R"({"actions": [{"at": 1.0, "key_down": "back"}, {"at": 2.0, "drag": {"from": [900, 400],
            "to": [200, 400], "seconds": 0.3}}]})",
                      3, 300);
        run(*g);
    }
    data_folder = "another";  // a first run again, in a fresh folder
    {
        auto g = game(script, 7);
        second = run(*g);
    }
    EXPECT_EQ(first.dump(), second.dump());
}

TEST_F(GameFlowTest, AScriptedKeyReachesTheEngineThroughTheNullKeySource) {
    auto g = game(R"({"actions": [{"at": 0.5, "key_down": "escape"}, {"at": 0.6, "key_down": "back"},
        {"at": 0.7, "key_up": "back"}]})",
                  1, 60);
    run(*g);
    EXPECT_TRUE(engine::keys().held(engine::Key::Escape));
    EXPECT_FALSE(engine::keys().held(engine::Key::Back));
    EXPECT_FALSE(engine::keys().went_down(engine::Key::Escape));  // that was frames ago
}

}  // namespace
