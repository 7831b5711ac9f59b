// The play window of the real game, headless, driven by taps on its buttons' screen points: the sound,
// music, vibration and frame-counter toggles change and persist, the options fold out and in, the options
// panel opens and closes, the contact and rate-us buttons go through the parental gate, the exit
// confirmation and the server restart (from a fixture panel, since no control of the game opens them)
// work, and the screen is kept awake while the child plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "backends/null/null_audio_mixer.h"
#include "backends/null/null_platform.h"
#include "common/scripted_finger.h"
#include "common/temp_dir.h"
#include "content/scenes/play_window_builder.h"
#include "content/scenes/scene_parts.h"
#include "dental/touch_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "play_window_game_fixture.h"
#include "presentation/audio/sfx.h"
#include "ui/captcha_popup.h"
#include "ui/options_panel.h"
#include "ui/play_window.h"
#include "ui/ui_handlers.h"
#include "ui/ui_system.h"
#include "world/level_load_system.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

namespace {

using engine::Json;
using Vesper::World::WorldSystem;

using testing_support::OPTIONS;
using testing_support::PANEL;
using testing_support::WIDGET;
const std::string GATE = "PlayWindow/Content/CaptchaPopup/";

class InterfaceGameTest : public testing_support::PlayWindowGameTest {
protected:
    Json report() const { return game->report(); }
    static bool shown(const std::string& path) { return engine::scenes().find(path) != nullptr; }
    bool visible(const std::string& path) const {
        const Json list = report()["interface"]["visible"];
        return std::find(list.begin(), list.end(), Json(path)) != list.end();
    }
    static const PlayWindow& window() { return *engine::scenes().find_first_object_of_type<PlayWindow>(true); }
    // Types the gate's answer on its keypad.
    void answer_gate() {
        for (const char digit : std::to_string(window().captcha_popup->problem_result))
            finger.tap(GATE + "Num" + std::string(1, digit));
    }
    bool gate_shown() const { return window().captcha_popup->is_shown(); }
};

TEST_F(InterfaceGameTest, SoundButtonTwiceReturnsToItsFirstValueAndStopsAndRestartsTheMusic) {
    start();
    const Json first = report();
    EXPECT_EQ(first["music"], SFX::HALLWAY_MUSIC);
    ASSERT_TRUE(finger.tap(PANEL + "SoundButton"));
    Json r = report();
    EXPECT_EQ(r["player_prefs"]["sound_off_v"], true);
    EXPECT_EQ(r["key_values"]["SoundOff"], 1);
    EXPECT_EQ(r["music"], nullptr);
    EXPECT_EQ(window().play_panel->sound_button->shown_sprite(), "UI/icon_sound_off");
    ASSERT_TRUE(finger.tap(PANEL + "SoundButton"));
    r = report();
    EXPECT_EQ(r["player_prefs"], first["player_prefs"]);
    EXPECT_EQ(r["key_values"], first["key_values"]);
    EXPECT_EQ(r["music"], SFX::HALLWAY_MUSIC);
    EXPECT_EQ(window().play_panel->sound_button->shown_sprite(), "UI/icon_sound_on");
    EXPECT_EQ(r["errors"], 0);
}

TEST_F(InterfaceGameTest, VibrationButtonFlipsTheSettingAndItsStrikeThrough) {
    start();
    const std::string line = PANEL + "HapticButton/HapticButtonLine";
    EXPECT_FALSE(visible(line));
    finger.tap(PANEL + "HapticButton");
    EXPECT_EQ(report()["player_prefs"]["vibrate"], false);
    EXPECT_TRUE(visible(line));
    finger.tap(PANEL + "HapticButton");
    EXPECT_EQ(report()["player_prefs"]["vibrate"], true);
    EXPECT_FALSE(visible(line));
}

TEST_F(InterfaceGameTest, OptionsFoldOutButtonByButtonAndBackWithTouchesLockedAfterEachTap) {
    start();
    const auto* touch = Vesper::World::TouchController::i();
    const std::string buttons[] = {WIDGET + "SoundButton", WIDGET + "MusicButton", WIDGET + "SettingsButton"};
    ASSERT_TRUE(finger.tap(PANEL + "OptionsButton"));
    // The tap's release was the last frame: the lock holds for 0.1 s.
    EXPECT_TRUE(touch->locked());
    EXPECT_TRUE(visible(buttons[0]));
    EXPECT_FALSE(visible(buttons[1]));
    seconds(0.1);
    EXPECT_FALSE(touch->locked());
    EXPECT_TRUE(visible(buttons[1]));
    EXPECT_FALSE(visible(buttons[2]));
    seconds(0.3);
    for (const auto& b : buttons) EXPECT_TRUE(visible(b)) << b;
    ASSERT_TRUE(finger.tap(PANEL + "OptionsButton"));
    EXPECT_TRUE(touch->locked());
    seconds(0.5);
    for (const auto& b : buttons) EXPECT_FALSE(visible(b)) << b;
}

TEST_F(InterfaceGameTest, ConsentDialogLinksOpenTheConfiguredAddresses) {
    boot();
    ASSERT_TRUE(finger.tap("PlayWindow/Content/GDPR/PrivacyButton"));
    ASSERT_TRUE(finger.tap("PlayWindow/Content/GDPR/TermsButton"));
    EXPECT_EQ(game->platform().opened_links(),
              (std::vector<std::string>{"https://fangwick.example/privacy", "https://fangwick.example/terms"}));
    EXPECT_TRUE(visible("PlayWindow/Content/GDPR"));
}

TEST_F(InterfaceGameTest, WidgetSoundButtonStopsAndRestartsTheMusic) {
    start();
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    finger.tap(WIDGET + "SoundButton");
    EXPECT_EQ(report()["key_values"]["SoundOff"], 1);
    EXPECT_EQ(report()["music"], nullptr);
    EXPECT_EQ(window().options_widget->sound_button->shown_sprite(), "UI/icon_sound_off");
    finger.tap(WIDGET + "SoundButton");
    EXPECT_EQ(report()["key_values"]["SoundOff"], 0);
    EXPECT_EQ(report()["music"], SFX::HALLWAY_MUSIC);
}

TEST_F(InterfaceGameTest, MusicOffStopsOnlyTheMusicAndTheEffectsStillPlay) {
    start();
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    finger.tap(WIDGET + "MusicButton");
    EXPECT_EQ(report()["music"], nullptr);
    EXPECT_EQ(report()["player_prefs"]["music_off"], true);
    EXPECT_EQ(window().options_widget->music_button->shown_sprite(), "UI/icon_music_off");
    const uint64_t plays = game->mixer().play_total();
    finger.tap(PANEL + "OptionsButton");  // its click
    ASSERT_GT(game->mixer().play_total(), plays);
    EXPECT_TRUE(game->mixer().history().back().one_shot);
    // Unfolded again, the music icon still shows the music setting, not the sound one.
    seconds(0.5);
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    EXPECT_EQ(window().options_widget->music_button->shown_sprite(), "UI/icon_music_off");
    EXPECT_EQ(window().options_widget->sound_button->shown_sprite(), "UI/icon_sound_on");
}

TEST_F(InterfaceGameTest, OptionsPanelTogglesPersistAndTheFrameCounterFollowsItsSetting) {
    start();
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    ASSERT_TRUE(finger.tap(WIDGET + "SettingsButton"));
    EXPECT_TRUE(visible("PlayWindow/Content/OptionsPanel"));
    // Both toggles show "on" as their tick badge.
    EXPECT_TRUE(visible(OPTIONS + "VibrationButton/Tick"));
    EXPECT_FALSE(visible(OPTIONS + "FrameCounterButton/Tick"));

    finger.tap(OPTIONS + "VibrationButton");
    finger.tap(OPTIONS + "FrameCounterButton");
    seconds(1.0);
    EXPECT_FALSE(visible(OPTIONS + "VibrationButton/Tick"));
    EXPECT_TRUE(visible(OPTIONS + "FrameCounterButton/Tick"));
    EXPECT_TRUE(visible(content::FRAME_COUNTER));
    EXPECT_EQ(engine::scenes().find(content::FRAME_COUNTER)->get_component<engine::Text>()->text(), "60 FPS");

    // Sound off here leaves the music alone; music off stops it.
    finger.tap(OPTIONS + "SoundButton");
    EXPECT_EQ(report()["key_values"]["SoundOff"], 1);
    EXPECT_EQ(report()["music"], SFX::HALLWAY_MUSIC);
    finger.tap(OPTIONS + "MusicButton");
    EXPECT_EQ(report()["music"], nullptr);

    finger.tap(OPTIONS + "CloseButton");
    EXPECT_TRUE(Vesper::World::TouchController::i()->locked());
    EXPECT_FALSE(visible("PlayWindow/Content/OptionsPanel"));
    // Opened again, each icon shows its own setting: sound on, music off.
    seconds(0.2);
    finger.tap(WIDGET + "SettingsButton");
    const auto* panel = engine::scenes().find("PlayWindow/Content/OptionsPanel")->get_component<OptionsPanel>();
    EXPECT_EQ(panel->sound_button->shown_sprite(), "UI/icon_sound_off");
    EXPECT_EQ(panel->music_button->shown_sprite(), "UI/icon_music_off");
    finger.tap(OPTIONS + "SoundButton");
    EXPECT_EQ(panel->sound_button->shown_sprite(), "UI/icon_sound_on");
    EXPECT_EQ(panel->music_button->shown_sprite(), "UI/icon_music_off");
    finger.tap(OPTIONS + "CloseButton");
    const Json prefs = report()["player_prefs"];
    EXPECT_EQ(prefs["vibrate"], false);
    EXPECT_EQ(prefs["show_fps"], true);
    EXPECT_EQ(prefs["music_off"], true);
    EXPECT_EQ(prefs["sound_off_v"], false);

    // The next start remembers: the frame counter is on from the first level load.
    start();
    EXPECT_TRUE(visible(content::FRAME_COUNTER));
    EXPECT_EQ(report()["player_prefs"], prefs);
}

TEST_F(InterfaceGameTest, ContactButtonOpensTheMailLinkOnlyThroughTheParentalGate) {
    start();
    finger.tap(PANEL + "OptionsButton");
    seconds(0.5);
    finger.tap(WIDGET + "SettingsButton");
    ASSERT_TRUE(finger.tap(OPTIONS + "ContactButton"));
    ASSERT_TRUE(gate_shown());
    EXPECT_TRUE(game->platform().opened_links().empty());
    // 9 then 9 is above every answer: a new problem, nothing opened, the gate stays.
    finger.tap(GATE + "Num9");
    EXPECT_EQ(window().captcha_popup->input_text->text(), "9");
    finger.tap(GATE + "Num9");
    EXPECT_EQ(window().captcha_popup->input_text->text(), "");
    EXPECT_TRUE(gate_shown());
    EXPECT_TRUE(game->platform().opened_links().empty());
    answer_gate();
    EXPECT_FALSE(gate_shown());
    EXPECT_EQ(game->platform().opened_links(),
              std::vector<std::string>{"mailto:support@fangwick.example?subject=Fangwick&body="});
}

TEST_F(InterfaceGameTest, RateUsGoesThroughTheGateAndOpensNothing) {
    start();
    ASSERT_TRUE(finger.tap(PANEL + "RateUsButton"));
    ASSERT_TRUE(gate_shown());
    EXPECT_TRUE(Vesper::World::UISystem::popup_active());
    finger.tap(GATE + "BackArrow");  // on an empty input: harmless
    answer_gate();
    EXPECT_FALSE(gate_shown());
    EXPECT_TRUE(game->platform().opened_links().empty());
    // The gate's close button shuts it without an answer.
    finger.tap(PANEL + "RateUsButton");
    finger.tap(GATE + "CloseButton");
    EXPECT_FALSE(gate_shown());
}

TEST_F(InterfaceGameTest, TenThousandRandomKeypadTapsPassTheGateNoMoreOftenThanGuessing) {
    start();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> digit(0, 9);
    int passes = 0;
    constexpr int TAPS = 10'000;
    finger.tap(PANEL + "RateUsButton");
    for (int i = 0; i < TAPS; ++i) {
        finger.tap(GATE + "Num" + std::to_string(digit(random)));
        if (!gate_shown()) {
            ++passes;
            finger.tap(PANEL + "RateUsButton");
        }
    }
    // A guess takes at least two taps and, knowing the sums lie from 18 to 48, is right once in 31.
    RecordProperty("gate_passes_in_10000_random_taps", passes);
    EXPECT_GT(passes, 0) << "the taps never reached the keypad";
    EXPECT_LE(passes, TAPS / 2 / 31);
}

// The pieces no control of the game opens, each behind an opener of its own in a panel of the test.
class InterfaceFixtureGameTest : public InterfaceGameTest {
protected:
    void add_openers() {
        engine::GameObject* root = engine::GameObject::create("InterfaceFixture");
        root->add_component<engine::Canvas>()->set_reference_resolution({1280.0f, 720.0f});
        root->get_component<engine::Canvas>()->set_sorting_order(20);
        engine::Transform& t = root->transform();
        content::button("OpenExit", t, {-200.0f, -300.0f}, {96.0f, 96.0f}, "UI/button_round")->on_click().add([] {
            WorldSystem::pause_game();
            Vesper::World::UISystem::show_exit_popup(true);
        });
        auto* handlers = engine::scenes().find("PlayWindow")->get_component<Vesper::World::UIHandlers>();
        const engine::Ref<Vesper::World::UIHandlers> ref(handlers);
        content::button("RestartServer", t, {200.0f, -300.0f}, {96.0f, 96.0f}, "UI/button_round")
            ->on_click()
            .add([ref] {
                if (auto* h = ref.get()) h->restart_server_tapped();
            });
    }
};

TEST_F(InterfaceFixtureGameTest, ExitNoResumesTheGameAndYesRestartsTheSceneWithTheSameLevelCommand) {
    start();
    add_openers();
    ASSERT_TRUE(finger.tap("InterfaceFixture/OpenExit"));
    EXPECT_TRUE(WorldSystem::runtime()->paused);
    EXPECT_TRUE(visible("PlayWindow/Content/ExitPopup"));
    ASSERT_TRUE(finger.tap("PlayWindow/Content/ExitPopup/No"));
    EXPECT_FALSE(WorldSystem::runtime()->paused);
    EXPECT_FALSE(visible("PlayWindow/Content/ExitPopup"));

    const auto command = Vesper::World::LevelLoadSystem::level_load_command();
    const auto runtime_before = WorldSystem::runtime();
    ASSERT_TRUE(finger.tap("InterfaceFixture/OpenExit"));
    ASSERT_TRUE(finger.tap("PlayWindow/Content/ExitPopup/Yes"));
    seconds(2.0);
    EXPECT_FALSE(shown("InterfaceFixture")) << "the scene was not reloaded";
    const Json r = report();
    EXPECT_EQ(r["state"], "Hallway");
    EXPECT_EQ(r["level_started"], true);
    EXPECT_NE(WorldSystem::runtime(), runtime_before);
    EXPECT_EQ(Vesper::World::LevelLoadSystem::level_load_command(), command);
    EXPECT_EQ(r["player_data"]["session_number"], 1);
    EXPECT_EQ(r["errors"], 0);
}

TEST_F(InterfaceFixtureGameTest, RestartFromTheServerFallsBackToTheFirstLevel) {
    start();
    const uint32_t first = WorldSystem::runtime()->level_id;
    add_openers();
    ASSERT_TRUE(finger.tap("InterfaceFixture/RestartServer"));
    seconds(2.0);
    EXPECT_EQ(Vesper::World::LevelLoadSystem::level_load_command()->source, Vesper::LevelLoadSource::Server);
    EXPECT_EQ(WorldSystem::runtime()->level_id, first);
    EXPECT_EQ(report()["state"], "Hallway");
    EXPECT_EQ(report()["level_started"], true);
    // One line for the missing level, one for the fallback.
    EXPECT_EQ(report()["errors"], 2);
}

TEST_F(InterfaceGameTest, TheScreenIsKeptAwakeWhileTheChildPlaysAndGivenBackWhenIdle) {
    start();
    const auto& calls = game->platform().keep_awake_calls();
    EXPECT_EQ(calls, std::vector<bool>{true});
    seconds(30.0);
    finger.tap(engine::Vec2{640.0f, 120.0f});  // the hallway wall
    // Past a minute since the start, but not since the touch.
    seconds(40.0);
    EXPECT_EQ(calls, std::vector<bool>{true});
    seconds(25.0);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    finger.tap(engine::Vec2{640.0f, 120.0f});
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true}));
}

}  // namespace
