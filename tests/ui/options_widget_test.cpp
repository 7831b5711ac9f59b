// The fold-out options: staggered flights out and back, the tap lock, and the settings its toggles save.
#include "ui/options_widget.h"

#include <gtest/gtest.h>

#include "dental/touch_controller.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "presentation/camera/fps_counter.h"
#include "presentation/camera/scamera.h"
#include "ui/play_window_fixture.h"
#include "ui/ui_system.h"
#include "world/player_prefs.h"
#include "world/player_prefs_system.h"

using namespace engine;
using Vesper::World::PlayerPrefsSystem;

namespace {

class OptionsWidgetTest : public testing_support::PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        // The buttons stand in a row to the right of the centre point they fold into.
        options->center_position->transform().set_position({100, 100, 0});
        for (size_t i = 0; i < options->buttons.size(); ++i)
            options->buttons[i]->transform().set_position({200.0f + 100.0f * static_cast<float>(i), 100, 0});
        touch = GameObject::create("Touch")->add_component<Vesper::World::TouchController>();
    }
    bool shown(size_t i) const { return options->buttons[i]->game_object().active_self(); }
    Vec3 at(size_t i) const { return options->buttons[i]->transform().position(); }

    Vesper::World::TouchController* touch = nullptr;
};

TEST_F(OptionsWidgetTest, ButtonsUnfoldOneAfterAnotherToWhereTheyStood) {
    options->handle_tap();
    EXPECT_TRUE(options->buttons_visible());
    ASSERT_EQ(options->unfolded_positions().size(), 3u);
    EXPECT_EQ(options->unfolded_positions()[2], (Vec3{400, 100, 0}));
    run_frames(3);  // 0.05 s: only the first has left the centre
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    run_frames(9);  // 0.2 s
    EXPECT_TRUE(shown(1));
    EXPECT_LT(at(1).x, 300.0f);
    // The last starts after 0.2 s and arrives 0.15 s later.
    run_frames(10);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(shown(i));
        EXPECT_NEAR(at(i).x, options->unfolded_positions()[i].x, 1e-3f);
    }
}

TEST_F(OptionsWidgetTest, SecondQuickTapFoldsEverythingInAndEachTapLocksTouchesBriefly) {
    options->handle_tap();
    EXPECT_TRUE(touch->locked());
    run_frames(3);
    options->handle_tap();
    EXPECT_FALSE(options->buttons_visible());
    EXPECT_TRUE(touch->locked());
    run_frames(9);  // 0.15 s after the second tap
    EXPECT_FALSE(touch->locked());
    run_frames(60);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(shown(i)) << i;
        EXPECT_NEAR(at(i).x, 100.0f, 1e-3f);
    }
    // Folded in, they unfold again to their first places.
    options->handle_tap();
    run_frames(30);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(at(i).x, 200.0f + 100.0f * static_cast<float>(i), 1e-3f);
}

TEST_F(OptionsWidgetTest, AfterAMenuHidesTheButtonsTheNextTapUnfoldsThem) {
    options->handle_tap();
    run_frames(30);
    Vesper::World::UISystem::hide_all_menus();  // no runtime: nothing happens
    make_runtime();
    Vesper::World::UISystem::hide_all_menus();
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(options->buttons_visible());
    options->handle_tap();
    run_frames(30);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(shown(i)) << i;
}

TEST_F(OptionsWidgetTest, TogglesFlipAndSaveTheSettingsAndTheViewFollows) {
    GameObject* rig = GameObject::create("Rig");
    rig->add_component<SCamera>()->fps_counter = rig->add_component<FpsCounter>();
    for (auto* button : {&options->sound_button, &options->music_button}) {
        GameObject* o = GameObject::create("Toggle");
        auto* b = o->add_component<SoundOnOffButton>();
        b->icon = o->add_component<Image>();
        b->soundOnSprite = "on";
        b->soundOffSprite = "off";
        *button = b;
    }
    const auto prefs = PlayerPrefsSystem::get_prefs();

    options->show_fps_tapped();
    EXPECT_TRUE(prefs->show_fps);
    EXPECT_TRUE(SCamera::i()->fps_counter->enabled());
    options->show_fps_tapped();
    EXPECT_FALSE(SCamera::i()->fps_counter->enabled());

    options->sound_tapped();
    EXPECT_TRUE(prefs->sound_off());
    EXPECT_EQ(engine::prefs().get_int("SoundOff"), 1);
    EXPECT_EQ(options->sound_button->shown_sprite(), "off");
    options->sound_tapped();
    EXPECT_EQ(engine::prefs().get_int("SoundOff"), 0);
    EXPECT_EQ(options->sound_button->shown_sprite(), "on");

    options->music_tapped();
    EXPECT_TRUE(prefs->music_off);
    EXPECT_EQ(options->music_button->shown_sprite(), "off");

    Vesper::SDB check;
    check.connect("game_world_state", true, false);
    const auto stored = check.deserialize<Vesper::World::PlayerPrefs>("state", Vesper::World::PlayerPrefs::ID);
    EXPECT_TRUE(stored.music_off);
    EXPECT_FALSE(stored.show_fps);
}

}  // namespace
