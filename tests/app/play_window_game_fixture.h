#pragma once
// The real game headless over a data folder of the test's own (the same one at every boot), driven by a
// scripted finger on its play window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless/headless_game.h"
#include "common/scripted_finger.h"
#include "common/temp_dir.h"
#include "content/scenes/play_window_builder.h"
#include "engine/scene/scene.h"

namespace testing_support {

inline const std::string PANEL = "PlayWindow/Content/PlayPanel/";
inline const std::string WIDGET = "PlayWindow/Content/OptionsWidget/";
inline const std::string OPTIONS = "PlayWindow/Content/OptionsPanel/";

class PlayWindowGameTest : public ::testing::Test {
public:
    // A game over this test's data folder, one second into its first frames (a second boot restarts it).
    void boot() {
        app::HeadlessOptions options;
        options.headless = true;
        options.data_dir = (dir.path() / "data").string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.frames = 1'000'000;
        game.reset();
        game = std::make_unique<app::HeadlessGame>(options);
        std::string error;
        ASSERT_TRUE(game->prepare(error)) << error;
        game->boot();
        seconds(1.0);
    }
    // The same, past the consent dialog and into the hallway.
    void start() {
        boot();
        if (engine::scenes().find("PlayWindow/Content/GDPR")) finger.tap(content::CONSENT_ACCEPT_BUTTON);
        seconds(1.0);
        ASSERT_EQ(game->report()["state"], "Hallway");
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) game->step();
    }

    TempDir dir;
    std::unique_ptr<app::HeadlessGame> game;
    ScriptedFinger finger{[this] { game->step(); }};
};

}  // namespace testing_support
