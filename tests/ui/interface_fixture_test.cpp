// The interface pieces no control of the game opens, in a small fixture scene of their own: each has an
// opener button, and every step is a tap on a button's screen point. The simple dialog, a sliding panel,
// both countdowns and the switching sprite button.
#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.h"
#include "common/scripted_finger.h"
#include "content/scenes/scene_parts.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/image_tween_params.h"
#include "ui/level_timer_ui.h"
#include "ui/simple_dialog.h"
#include "ui/sliding_panel.h"
#include "ui/switch_sprite_button.h"
#include "ui/ui_timer.h"

using namespace engine;

namespace {

class InterfaceFixtureTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* root = GameObject::create("Fixture");
        auto* canvas = root->add_component<Canvas>();
        canvas->set_reference_resolution({1280.0f, 720.0f});
        canvas->set_match(Canvas::Match::Height);
        Transform& t = root->transform();
        make_dialog(t);
        make_sliding_panel(t);
        make_timers(t);
        make_switch(t);
        run_frames(1);
    }

    // An opener in the row along the bottom edge.
    Button* opener(const char* name, int slot, std::function<void()> action) {
        Button* b = content::button(name, root(), {-560.0f + 140.0f * static_cast<float>(slot), -300.0f},
                                    {96.0f, 96.0f}, "UI/button_round");
        b->on_click().add(std::move(action));
        return b;
    }
    static Transform& root() { return scenes().find("Fixture")->transform(); }

    void make_dialog(Transform& t) {
        Image* background = content::popup("Dialog", t, {0.0f, 60.0f}, {640.0f, 360.0f});
        dialog = background->game_object().add_component<SimpleDialog>();
        Transform& d = background->transform();
        dialog->titleText = content::label("Title", d, {0.0f, 110.0f}, {560.0f, 60.0f}, "", 40);
        dialog->subtitleText = content::label("Subtitle", d, {0.0f, 40.0f}, {560.0f, 60.0f}, "", 28);
        Button* ok = content::button("OK", d, {-120.0f, -100.0f}, {200.0f, 96.0f}, "UI/button_yes");
        dialog->okButtonText = content::label("Label", ok->transform(), {0.0f, 0.0f}, {180.0f, 80.0f}, "", 28);
        const Ref<SimpleDialog> ref = dialog;
        ok->on_click().add([ref] { ref->OKHandler(); });
        content::button("Close", d, {120.0f, -100.0f}, {200.0f, 96.0f}, "UI/button_no")->on_click().add([ref] {
            ref->CloseHandler();
        });
        background->game_object().set_active(false);
        opener("ShowDialog", 0, [this] { dialog->Show("Well done", "Every tooth is clean", "OK", [this] { ++oks; }); });
    }

    void make_sliding_panel(Transform& t) {
        GameObject* host = content::panel("Sliding", t, {-450.0f, 200.0f}, {10.0f, 10.0f});
        sliding = host->add_component<SlidingPanel>();
        Image* sheet = content::image("Sheet", t, {-450.0f, 150.0f}, {300.0f, 120.0f}, "UI/popup");
        content::label("Text", sheet->transform(), {0.0f, 0.0f}, {280.0f, 60.0f}, "Hello", 28);
        sheet->game_object().add_component<ImageTweenParams>();
        sliding->target = &sheet->game_object();
        sliding->upIsDefault = true;
        sliding->tweenTextAlpha = true;
        sliding->init_at_start = true;
        opener("SlideUp", 1, [this] { sliding->slide_up(); });
        opener("SlideDown", 2, [this] { sliding->slide_down(false, false); });
        opener("SlideDownNow", 3, [this] { sliding->slide_down(true, false); });
        opener("Lock", 4, [this] { sliding->sliding_locked = !sliding->sliding_locked; });
    }

    void make_timers(Transform& t) {
        GameObject* level = content::panel("LevelTimer", t, {450.0f, 250.0f}, {200.0f, 60.0f});
        level_timer = level->add_component<LevelTimerUI>();
        level_timer->timer_text = content::label("Text", level->transform(), {0.0f, 0.0f}, {200.0f, 60.0f}, "", 32);
        level_timer->set_on_complete([this] { ++level_timer_completions; });
        opener("StartLevelTimer", 5, [this] { level_timer->start_timer(); });

        GameObject* short_timer = content::panel("ShortTimer", t, {450.0f, 150.0f}, {200.0f, 60.0f});
        content::label("Text", short_timer->transform(), {0.0f, 0.0f}, {200.0f, 60.0f}, "", 32);
        ui_timer = short_timer->add_component<UITimer>();
        short_timer->set_active(false);
        opener("StartShortTimer", 6, [this] { ui_timer->StartTimer(1.0f); });
    }

    void make_switch(Transform& t) {
        Button* b = content::button("Switch", t, {450.0f, 0.0f}, {120.0f, 120.0f}, "UI/button_round");
        switch_button = b->game_object().add_component<SwitchSpriteButton>();
        switch_button->onSprite = "UI/button_yes";
        switch_button->offSprite = "UI/button_round";
        GameObject* label = content::panel("X2Label", b->transform(), {0.0f, 90.0f}, {200.0f, 50.0f});
        content::label("Text", label->transform(), {0.0f, 0.0f}, {200.0f, 50.0f}, "", 28);
        label->set_active(false);
        switch_button->x2Label = label;
        b->on_click().add([this] {
            switch_on = !switch_on;
            switch_button->SetOn(switch_on);
        });
    }

    void tap(const std::string& name) { ASSERT_TRUE(finger.tap("Fixture/" + name)); }
    static bool shown(const char* path) { return scenes().find(std::string("Fixture/") + path) != nullptr; }
    Text* level_text() const { return level_timer->timer_text.get(); }
    float sheet_y() const { return sliding->target->get_component<RectTransform>()->anchored_position().y; }
    Text* label_of(const char* path) const {
        return scenes().find(std::string("Fixture/") + path)->get_component<Text>();
    }

    testing_support::ScriptedFinger finger{[] { run_frames(1); }};
    SimpleDialog* dialog = nullptr;
    SlidingPanel* sliding = nullptr;
    LevelTimerUI* level_timer = nullptr;
    UITimer* ui_timer = nullptr;
    SwitchSpriteButton* switch_button = nullptr;
    bool switch_on = false;
    int oks = 0;
    int level_timer_completions = 0;
};

TEST_F(InterfaceFixtureTest, SimpleDialogShowsItsTextsAndOkRunsTheActionOnceWhileCloseOnlyCloses) {
    tap("ShowDialog");
    ASSERT_TRUE(shown("Dialog"));
    EXPECT_EQ(label_of("Dialog/Title")->text(), "Well done");
    EXPECT_EQ(label_of("Dialog/Subtitle")->text(), "Every tooth is clean");
    EXPECT_EQ(label_of("Dialog/OK/Label")->text(), "OK");
    tap("Dialog/OK");
    EXPECT_FALSE(shown("Dialog"));
    EXPECT_EQ(oks, 1);
    tap("ShowDialog");
    tap("Dialog/Close");
    EXPECT_FALSE(shown("Dialog"));
    EXPECT_EQ(oks, 1);

    // Without an action OK only closes; without a title label the dialog never shows.
    dialog->SetOnOK(nullptr);
    dialog->game_object().set_active(true);
    tap("Dialog/OK");
    EXPECT_FALSE(shown("Dialog"));
    dialog->titleText = nullptr;
    tap("ShowDialog");
    EXPECT_FALSE(shown("Dialog"));
}

TEST_F(InterfaceFixtureTest, SlidingPanelSlidesOnceAtATimeFadesItsTextAndIgnoresEverySlideWhileLocked) {
    // Up is where it stood; down is 100 units lower.
    EXPECT_FLOAT_EQ(sliding->up_position(), 150.0f);
    EXPECT_FLOAT_EQ(sliding->down_position(), 50.0f);
    EXPECT_TRUE(sliding->is_up());
    tap("SlideUp");  // already up
    EXPECT_FALSE(sliding->is_tweening());

    tap("SlideDownNow");  // 0.01 s: down by the end of the tap's frame
    EXPECT_TRUE(sliding->is_down());
    // The text fades over a quarter of the down time; a slide up asked meanwhile is ignored.
    EXPECT_TRUE(sliding->is_tweening());
    sliding->slide_up();
    run_frames(10);
    EXPECT_TRUE(sliding->is_down());
    EXPECT_FLOAT_EQ(sliding->text()->color().a, 0.0f);

    tap("Lock");
    tap("SlideUp");
    run_frames(40);
    EXPECT_TRUE(sliding->is_down());
    tap("Lock");
    tap("SlideUp");
    run_frames(30);  // half a second in all
    EXPECT_TRUE(sliding->is_up());
    EXPECT_NEAR(sheet_y(), 150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sliding->text()->color().a, 1.0f);

    // A forced slide ends the running one (running its completion) and goes down.
    int ups = 0;
    sliding->SetOnCompleteUp([&] { ++ups; });
    tap("SlideDown");
    run_frames(40);
    tap("SlideUp");
    sliding->slide_down(false, true);
    EXPECT_EQ(ups, 1);
    run_frames(40);
    EXPECT_TRUE(sliding->is_down());
}

TEST_F(InterfaceFixtureTest, LevelTimerCountsDownInMinutesAndSecondsAndCompletesAtZero) {
    struct Case {
        int seconds;
        const char* first;
    };
    for (const Case c : {Case{75, "01:14"}, Case{1, "00:00"}, Case{3, "00:02"}}) {
        SCOPED_TRACE(c.seconds);
        level_timer_completions = 0;
        level_timer->seconds = c.seconds;
        tap("StartLevelTimer");
        EXPECT_EQ(level_text()->text(), c.first);
        EXPECT_EQ(level_timer_completions, c.seconds == 1 ? 1 : 0);
        if (c.seconds == 3) {
            run_frames(60);
            EXPECT_EQ(level_text()->text(), "00:01");
            run_frames(60);
            EXPECT_EQ(level_text()->text(), "00:00");
            EXPECT_EQ(level_timer_completions, 1);
            run_frames(120);
            EXPECT_EQ(level_timer_completions, 1);
        }
        level_timer->stop();
    }
    EXPECT_EQ(LevelTimerUI::format(3 * 3600 + 61), "01:01");
}

TEST_F(InterfaceFixtureTest, ShortTimerStepsTenTimesASecondAndHidesItselfAtZero) {
    tap("StartShortTimer");
    ASSERT_TRUE(shown("ShortTimer"));
    // The first scheduled step follows the direct one at once: 1.0 was replaced by 0.9 straight away.
    EXPECT_EQ(label_of("ShortTimer/Text")->text(), "0.9");
    run_frames(30);
    EXPECT_EQ(label_of("ShortTimer/Text")->text(), "0.4");
    run_frames(40);
    EXPECT_FALSE(shown("ShortTimer"));
    // Started again while showing, it starts afresh.
    tap("StartShortTimer");
    run_frames(12);
    tap("StartShortTimer");
    EXPECT_EQ(label_of("ShortTimer/Text")->text(), "0.9");
}

TEST_F(InterfaceFixtureTest, SwitchSpriteButtonSwitchesItsSpriteAndItsLabelFadesASecondLater) {
    Text* label = switch_button->x2Label->transform().find("Text")->game_object().get_component<Text>();
    tap("Switch");
    EXPECT_EQ(switch_button->game_object().get_component<Image>()->sprite(), "UI/button_yes");
    EXPECT_TRUE(shown("Switch/X2Label"));
    EXPECT_EQ(label->text(), "Time <size=23>x</size>2");
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    EXPECT_NEAR(label->color().r, 0xfb / 255.0f, 1e-3f);
    run_frames(90);  // half-way through the fade
    EXPECT_NEAR(label->color().a, 0.5f, 0.05f);

    // The same state again changes nothing: the fade goes on.
    switch_button->SetOn(true);
    EXPECT_LT(label->color().a, 0.6f);
    run_frames(60);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);

    tap("Switch");
    EXPECT_EQ(switch_button->game_object().get_component<Image>()->sprite(), "UI/button_round");
    EXPECT_EQ(label->text(), "Time <size=23>x</size>1");
    EXPECT_EQ(label->color(), Color::white());
}

}  // namespace
