// The interface front: what each request shows and hides on the play window, and its timings.
#include "ui/ui_system.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/prefs/prefs.h"
#include "framework/ids/xxhash.h"
#include "ui/play_window_fixture.h"
#include "world/player_prefs_system.h"

using namespace engine;
using Vesper::World::UISystem;

namespace {

class UISystemTest : public testing_support::PlayWindowTest {};

TEST_F(UISystemTest, WithoutARuntimeRecordEveryRequestIsIgnored) {
    EXPECT_EQ(UISystem::play_window(), nullptr);
    UISystem::show_tool_icon("drill");
    UISystem::tool_progress(1.0f, true);
    UISystem::dim_screen(false);
    UISystem::show_exit_popup(true);
    UISystem::show_tutorial(Vesper::XXHash::of("tool_move_tutorial"));
    UISystem::show_captcha([] {});
    EXPECT_FALSE(UISystem::tutorial_active());
    EXPECT_FALSE(UISystem::popup_active());
    EXPECT_FALSE(window->black_screen->game_object().active_self());
    EXPECT_FALSE(captcha->game_object().active_self());
}

TEST_F(UISystemTest, ToolIconShowsOnlyTheMatchingIconAndResetsTheBarAtOnce) {
    make_runtime();
    UISystem::show_level_progress(false);
    panel->tool_progress_bar->set_value(0.2f);
    UISystem::tool_progress(0.9f, false);
    run_frames(5);

    UISystem::show_tool_icon("drill");
    EXPECT_TRUE(panel->level_progress->active_self());
    EXPECT_TRUE(icon("Drill")->active_self());
    EXPECT_FALSE(icon("Spoon")->active_self());
    EXPECT_FLOAT_EQ(panel->tool_progress_bar->value(), 0.0f);
    run_frames(90);  // the earlier animation must not come back
    EXPECT_FLOAT_EQ(panel->tool_progress_bar->value(), 0.0f);

    UISystem::show_tool_icon("forceps");
    EXPECT_FALSE(icon("Drill")->active_self());
    EXPECT_FALSE(icon("Spoon")->active_self());
}

TEST_F(UISystemTest, ToolProgressAnimatesUnlessImmediate) {
    make_runtime();
    panel->tool_progress_bar->set_value(0.0f);
    UISystem::tool_progress(1.0f, false);
    run_frames(10);
    const float part = panel->tool_progress_bar->value();
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 1.0f);
    run_frames(60);
    EXPECT_FLOAT_EQ(panel->tool_progress_bar->value(), 1.0f);
    UISystem::tool_progress(0.5f, true);
    EXPECT_FLOAT_EQ(panel->tool_progress_bar->value(), 0.5f);
}

TEST_F(UISystemTest, MessageHidesItselfAfterItsTimeOfGameTimeOnlyWhenGivenOne) {
    make_runtime();
    GameObject* stays = GameObject::create("Stays");
    GameObject* goes = GameObject::create("Goes");
    UISystem::show_message(stays, true, 0.0f);
    UISystem::show_message(goes, true, 1.5f);
    engine::clock().set_time_scale(0.5f);
    run_frames(60);  // 1 s of real time is 0.5 s of game time
    EXPECT_TRUE(goes->active_self());
    engine::clock().set_time_scale(1.0f);
    run_frames(54);  // 1.4 s of game time
    EXPECT_TRUE(goes->active_self());
    run_frames(12);
    EXPECT_FALSE(goes->active_self());
    EXPECT_TRUE(stays->active_self());
    UISystem::show_message(stays, false, 0.0f);
    EXPECT_FALSE(stays->active_self());
}

TEST_F(UISystemTest, ClearingTheScreenHidesTheOverlayDarkeningKeepsItShown) {
    make_runtime();
    GameObject& overlay = window->black_screen->game_object();
    UISystem::dim_screen(false);
    EXPECT_TRUE(overlay.active_self());
    run_frames(40);
    EXPECT_FALSE(overlay.active_self());

    UISystem::dim_screen(true);
    EXPECT_TRUE(overlay.active_self());
    run_frames(40);
    EXPECT_TRUE(overlay.active_self());
    EXPECT_FLOAT_EQ(overlay.get_component<Image>()->color().a, 1.0f);

    // Darkening straight after clearing began: the clearing's hide must not fire.
    UISystem::dim_screen(false);
    run_frames(10);
    UISystem::dim_screen(true);
    run_frames(60);
    EXPECT_TRUE(overlay.active_self());
}

TEST_F(UISystemTest, ShowMenuMakesARuntimeHidesEveryMenuAndRecordsTheDialog) {
    // No runtime record yet: show_menu makes one.
    for (const auto& b : options->buttons) b->game_object().set_active(true);
    const uint32_t h = Vesper::XXHash::of("main_menu");
    UISystem::show_menu(h);
    ASSERT_NE(UISystem::play_window(), nullptr);
    EXPECT_EQ(window->visible_dialog, h);
    EXPECT_FALSE(panel->game_object().active_self());
    EXPECT_FALSE(window->main_menu_elements->game_object().active_self());
    EXPECT_FALSE(window->title->active_self());
    for (const auto& b : options->buttons) EXPECT_FALSE(b->game_object().active_self());
    UISystem::hide_all_menus();
    EXPECT_EQ(window->visible_dialog, 0u);
}

TEST_F(UISystemTest, HallwayHandFadesAndHidesItselfButTheTutorialStaysActive) {
    make_runtime();
    GameObject* hand = window->hall_move_tutorial.get();
    hand->set_active(false);
    UISystem::show_tutorial(Vesper::XXHash::of("hall_move_tutorial"));
    EXPECT_TRUE(hand->active_self());
    EXPECT_TRUE(UISystem::tutorial_active());
    run_frames(114);  // 1.9 s: still fully shown
    EXPECT_TRUE(hand->active_self());
    run_frames(60);  // past 2 s and the half-second fade
    EXPECT_FALSE(hand->active_self());
    EXPECT_TRUE(UISystem::tutorial_active());

    UISystem::init_ui();
    EXPECT_FALSE(UISystem::tutorial_active());

    // Shown again 1.5 s into a showing, the hand stays its full two seconds from then.
    UISystem::show_tutorial(Vesper::XXHash::of("hall_move_tutorial"));
    run_frames(90);
    UISystem::show_tutorial(Vesper::XXHash::of("hall_move_tutorial"));
    run_frames(60);  // 2.5 s after the first showing
    EXPECT_TRUE(hand->active_self());
    EXPECT_FLOAT_EQ(hand->get_component<Image>()->color().a, 1.0f);
    run_frames(90);
    EXPECT_FALSE(hand->active_self());
}

TEST_F(UISystemTest, TutorialOfAnUnknownNameShowsNothingButIsActive) {
    make_runtime();
    UISystem::hide_tutorials();
    UISystem::show_tutorial(Vesper::XXHash::of("no_such_tutorial"));
    EXPECT_TRUE(UISystem::tutorial_active());
    EXPECT_FALSE(window->hall_move_tutorial->active_self());
    EXPECT_FALSE(window->tool_move_tutorial->active_self());
    UISystem::show_tutorial(Vesper::XXHash::of("tool_move_tutorial"));
    EXPECT_TRUE(window->tool_move_tutorial->active_self());
    UISystem::hide_tutorials();
    EXPECT_FALSE(window->tool_move_tutorial->active_self());
    EXPECT_FALSE(UISystem::tutorial_active());
}

TEST_F(UISystemTest, HudShowsTheVibrationStrikeThroughExactlyWhileVibrationIsOff) {
    make_runtime();
    auto prefs = Vesper::World::PlayerPrefsSystem::get_prefs();
    for (bool vibrate : {false, true}) {
        prefs->vibrate = vibrate;
        UISystem::update_hud();
        EXPECT_EQ(panel->haptic_button_line->active_self(), !vibrate);
    }
}

TEST_F(UISystemTest, SoundIconShowsTheStoredSettingWheneverItIsEnabled) {
    GameObject* o = GameObject::create("Sound");
    o->set_active(false);
    auto* button = o->add_component<SoundOnOffButton>();
    button->icon = o->add_component<Image>();
    button->soundOnSprite = "ui_sound_on";
    button->soundOffSprite = "ui_sound_off";
    // The key-value entry wins over the record's flag.
    engine::prefs().set_int("SoundOff", 1);
    o->set_active(true);
    EXPECT_EQ(button->shown_sprite(), "ui_sound_off");
    o->set_active(false);
    engine::prefs().set_int("SoundOff", 0);
    o->set_active(true);
    EXPECT_EQ(button->shown_sprite(), "ui_sound_on");
}

TEST_F(UISystemTest, TheGateNeverOpensOverTheConsentDialogOrTheExitConfirmation) {
    make_runtime();
    for (GameObject* dialog : {window->gdpr.get(), &window->exit_popup->game_object()}) {
        SCOPED_TRACE(dialog->name());
        dialog->set_active(true);
        UISystem::show_captcha([] {});
        EXPECT_FALSE(UISystem::popup_active());
        dialog->set_active(false);
    }
    UISystem::show_captcha([] {});
    EXPECT_TRUE(UISystem::popup_active());
}

TEST_F(UISystemTest, CaptchaRunsItsActionAfterTheRightAnswerAndBlocksTheWorldMeanwhile) {
    auto runtime = make_runtime();
    int runs = 0;
    UISystem::show_captcha([&] { ++runs; });
    EXPECT_TRUE(UISystem::popup_active());
    const std::string answer = std::to_string(captcha->problem_result);
    for (char d : answer) captcha->x_tapped(d - '0');
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(UISystem::popup_active());

    UISystem::show_buttons(runtime, false);
    EXPECT_FALSE(window->top_buttons->active_self());
    UISystem::show_exit_popup(true);
    EXPECT_TRUE(window->exit_popup->game_object().active_self());
}

}  // namespace
