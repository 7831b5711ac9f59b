// The HUD widgets: the progress bar's animation on real time, the on/off toggle and the sound icon.
#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/on_off_button.h"
#include "ui/sound_on_off_button.h"
#include "ui/ui_progress_bar.h"

using namespace engine;

namespace {

class WidgetsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* o = GameObject::create("Bar");
        bar = o->add_component<UIProgressBar>();
        bar->fill_bar = o->add_component<Image>();
        bar->fill_bar->set_type(Image::Type::Filled);
        bar->set_value(0.0f);
    }
    UIProgressBar* bar = nullptr;
};

TEST_F(WidgetsTest, ProgressBarTweenToItsCurrentValueStartsNothingAndNeverCompletes) {
    bar->set_value(0.5f);
    int completions = 0;
    bar->tween_value_to(0.5f, [&] { ++completions; });
    EXPECT_FALSE(bar->is_tweening());
    run_frames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(WidgetsTest, ProgressBarTweensOnRealTimeAndCompletesOnceAfterItsTweenTime) {
    // A stopped game clock must not hold the bar back.
    engine::clock().set_time_scale(0.0f);
    bar->tween_time = 0.5f;
    int completions = 0;
    bar->tween_value_to(1.0f, [&] { ++completions; });
    run_frames(15);  // a quarter second
    EXPECT_GT(bar->value(), 0.2f);
    EXPECT_LT(bar->value(), 0.8f);
    EXPECT_EQ(completions, 0);
    run_frames(30);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(bar->is_tweening());
    run_frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(WidgetsTest, ProgressBarNewTargetReplacesTheRunningTweenWithoutItsCompletion) {
    bar->tween_time = 0.5f;
    int first = 0, second = 0;
    bar->tween_value_to(1.0f, [&] { ++first; });
    run_frames(10);
    bar->tween_value_to(0.0f, [&] { ++second; });
    run_frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);

    // set_value after stop_tweens holds: nothing overwrites it any more, and nothing completes.
    bar->tween_value_to(1.0f, [&] { ++second; });
    run_frames(5);
    bar->stop_tweens();
    bar->set_value(0.25f);
    run_frames(60);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetsTest, ProgressBarDestroyedMidTweenEndsSilently) {
    int completions = 0;
    bar->tween_value_to(1.0f, [&] { ++completions; });
    run_frames(5);
    destroy(&bar->game_object());
    run_frames(120);
    EXPECT_EQ(completions, 0);
}

TEST_F(WidgetsTest, OnOffButtonShowsItsStateAsIconOrLabel) {
    GameObject* o = GameObject::create("Vibration");
    auto* button = o->add_component<OnOffButton>();
    button->tip_icon = GameObject::create("Tip", &o->transform());
    button->on_off_text = GameObject::create("Label", &o->transform())->add_component<Text>();

    struct Case {
        bool use_graphic;
        bool on;
        bool icon_shown;
        std::string label;
    };
    for (const Case& c : {Case{false, false, true, "OFF"}, Case{false, true, true, "ON"}, Case{true, false, false, ""},
                          Case{true, true, true, ""}}) {
        SCOPED_TRACE(std::to_string(c.use_graphic) + std::to_string(c.on));
        button->tip_icon->set_active(true);
        button->on_off_text->set_text("");
        button->use_graphic = c.use_graphic;
        button->set_on(c.on);
        EXPECT_EQ(button->tip_icon->active_self(), c.icon_shown);
        EXPECT_EQ(button->on_off_text->text(), c.label);
    }
}

TEST_F(WidgetsTest, SoundButtonShowsTheSpriteOfItsState) {
    GameObject* o = GameObject::create("Sound");
    auto* button = o->add_component<SoundOnOffButton>();
    button->icon = o->add_component<Image>();
    button->soundOnSprite = "ui_sound_on";
    button->soundOffSprite = "ui_sound_off";
    button->set_off(true);
    EXPECT_EQ(button->shown_sprite(), "ui_sound_off");
    button->set_off(false);
    EXPECT_EQ(button->shown_sprite(), "ui_sound_on");
}

}  // namespace
