// The play window tells the truth: every control that shows a setting shows the stored one, after a
// restart and after another control changed it; the home button is neither drawn nor live in the hallway;
// while a dialog is open no control under it acts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "backends/null/null_platform.h"
#include "common/scripted_finger.h"
#include "common/temp_dir.h"
#include "content/scenes/play_window_builder.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_input.h"
#include "play_window_game_fixture.h"
#include "ui/ui_system.h"

namespace {

using engine::Json;

using testing_support::OPTIONS;
using testing_support::PANEL;
using testing_support::WIDGET;

class InterfaceTruthTest : public testing_support::PlayWindowGameTest {
public:
    Json controls() const { return game->report()["interface"]["controls"]; }
    // The control's entry in the report, or nullopt when it is not shown.
    std::optional<Json> control(const std::string& path) const {
        for (const Json& c : controls())
            if (c["path"] == path) return c;
        return std::nullopt;
    }
    std::string shows(const std::string& path) const {
        const std::optional<Json> c = control(path);
        return c && c->at("shows").is_string() ? c->at("shows").get<std::string>() : "(not shown)";
    }
    // The report without what moves with time alone.
    Json settled_report() const {
        Json r = game->report();
        for (const char* moving : {"frames", "timing", "tutorial", "camera", "waiting_animals"}) r.erase(moving);
        return r;
    }
    // Taps the middle of every shown control outside `dialog`, one after another.
    void tap_every_control_outside(const std::string& dialog) {
        for (const Json& c : controls()) {
            const std::string path = c["path"];
            if (path.rfind(dialog, 0) == 0) continue;
            const Json& rect = c["rect"];
            finger.tap(engine::Vec2{rect[0].get<float>() + rect[2].get<float>() * 0.5f,
                                    rect[1].get<float>() + rect[3].get<float>() * 0.5f});
        }
    }
};

TEST_F(InterfaceTruthTest, SoundOffSurvivesARestartAndEverySoundIconShowsTheOneSetting) {
    start();
    ASSERT_TRUE(finger.tap(PANEL + "SoundButton"));
    EXPECT_EQ(shows(PANEL + "SoundButton"), "off");
    boot();
    start();
    EXPECT_EQ(game->report()["key_values"]["SoundOff"], 1);
    EXPECT_EQ(shows(PANEL + "SoundButton"), "off") << "after a restart";

    // Turned on from the fold-out: the play panel's speaker follows.
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    EXPECT_EQ(shows(WIDGET + "SoundButton"), "off");
    ASSERT_TRUE(finger.tap(WIDGET + "SoundButton"));
    EXPECT_EQ(shows(WIDGET + "SoundButton"), "on");
    EXPECT_EQ(shows(PANEL + "SoundButton"), "on");

    // Off again from the options panel: all three speakers agree, and so do both vibration controls.
    ASSERT_TRUE(finger.tap(WIDGET + "SettingsButton"));
    EXPECT_EQ(shows(OPTIONS + "SoundButton"), "on");
    ASSERT_TRUE(finger.tap(OPTIONS + "SoundButton"));
    ASSERT_TRUE(finger.tap(OPTIONS + "VibrationButton"));
    for (const std::string& speaker : {PANEL + "SoundButton", WIDGET + "SoundButton", OPTIONS + "SoundButton"})
        EXPECT_EQ(shows(speaker), "off") << speaker;
    EXPECT_EQ(shows(OPTIONS + "VibrationButton"), "off");
    EXPECT_EQ(shows(PANEL + "HapticButton"), "off");
}

TEST_F(InterfaceTruthTest, TheHallwayHasNoHomeButtonAndTappingItsPlaceChangesNothing) {
    start();
    EXPECT_FALSE(control(PANEL + "HomeButton"));
    const Json before = settled_report();
    // Where the surgery shows it: the top-left corner.
    finger.tap(engine::Vec2{70.0f, 70.0f});
    seconds(1.0);
    EXPECT_EQ(settled_report(), before);
}

TEST_F(InterfaceTruthTest, WhileADialogIsOpenNoControlUnderItActs) {
    struct Case {
        const char* dialog;
        std::function<void(InterfaceTruthTest&)> open;
    };
    const Case cases[] = {
        {"PlayWindow/Content/GDPR", [](InterfaceTruthTest& t) { t.boot(); }},
        {"PlayWindow/Content/ExitPopup",
         [](InterfaceTruthTest& t) {
             t.start();
             Vesper::World::UISystem::show_exit_popup(true);
         }},
        {"PlayWindow/Content/CaptchaPopup",
         [](InterfaceTruthTest& t) {
             t.start();
             t.finger.tap(PANEL + "RateUsButton");
         }},
        {"PlayWindow/Content/OptionsPanel",
         [](InterfaceTruthTest& t) {
             t.start();
             t.finger.tap(PANEL + "OptionsButton");
             t.seconds(0.5);
             t.finger.tap(WIDGET + "SettingsButton");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        c.open(*this);
        seconds(0.5);
        ASSERT_TRUE(engine::scenes().find(c.dialog)) << "the dialog is open";
        const Json before = settled_report();
        ASSERT_GT(controls().size(), 3u);
        tap_every_control_outside(c.dialog);
        seconds(0.5);
        EXPECT_EQ(settled_report(), before);
        EXPECT_TRUE(game->platform().opened_links().empty());
    }
}

TEST_F(InterfaceTruthTest, TheContactButtonsGateReplacesTheOptionsPanelInsteadOfStackingOnIt) {
    start();
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    ASSERT_TRUE(finger.tap(WIDGET + "SettingsButton"));
    ASSERT_TRUE(finger.tap(OPTIONS + "ContactButton"));
    EXPECT_TRUE(engine::scenes().find("PlayWindow/Content/CaptchaPopup"));
    EXPECT_FALSE(engine::scenes().find("PlayWindow/Content/OptionsPanel"));
    EXPECT_FALSE(engine::scenes().find("PlayWindow/Content/OptionsPanelBackdrop"));
}

TEST_F(InterfaceTruthTest, WhileTheSceneReloadsTheLoadingCoverHidesEveryControl) {
    start();
    Vesper::World::UISystem::show_exit_popup(true);
    ASSERT_TRUE(finger.tap("PlayWindow/Content/ExitPopup/Yes"));
    int loading_frames = 0;
    for (Json r = game->report(); r["region_ready"] == false && loading_frames < 600; r = game->report()) {
        ++loading_frames;
        // Whatever the controls under it, the cover is what is drawn and touched at each of them.
        for (const Json& c : r["interface"]["controls"]) {
            const Json& rect = c["rect"];
            const engine::Vec2 middle =
                engine::screen().from_top_left({rect[0].get<float>() + rect[2].get<float>() * 0.5f,
                                                rect[1].get<float>() + rect[3].get<float>() * 0.5f});
            const std::vector<engine::Graphic*> hits = engine::interface_input().hits_at(middle);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits.front()->game_object().name(), "LoadingCover") << c["path"];
        }
        game->step();
    }
    EXPECT_GT(loading_frames, 0) << "the reload was seen before its level was in place";
    seconds(0.5);
    EXPECT_FALSE(control(PANEL + "HomeButton"));
    EXPECT_TRUE(control(PANEL + "SoundButton"));
    EXPECT_FALSE(engine::scenes().find("PlayWindow/LoadingCover"));
}

}  // namespace
