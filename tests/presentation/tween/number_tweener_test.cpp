#include "presentation/tween/number_tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "presentation/tween/detail/composite_format.h"

using engine::GameObject;

namespace {

struct FormatCase {
    const char* format;
    double value;
    bool whole;
    const char* expected;
};

TEST(CompositeFormat, SupportedPatterns) {
    const FormatCase cases[] = {
        {"{0:n0}", 0, true, "0"},
        {"{0:n0}", 999, true, "999"},
        {"{0:n0}", 1000, true, "1,000"},
        {"{0:n0}", 1234567, true, "1,234,567"},
        {"{0:n0}", -1234567, true, "-1,234,567"},
        {"{0:n0}", 2147483647, true, "2,147,483,647"},
        {"{0:n0}", 99.5, false, "100"},  // halves away from zero
        {"{0:n0}", -2.5, false, "-3"},
        {"{0:n0}", -0.4, false, "0"},  // no "-0"
        {"{0:N0}", 1234.4, false, "1,234"},
        {"{0:n2}", 1234.5, false, "1,234.50"},
        {"{0:n1}", 0.05, false, "0.1"},
        {"{0:n}", 1, true, "1.00"},
        {"{0:n0}", 1e20, false, "100,000,000,000,000,000,000"},
        {"{0}", 42, true, "42"},
        {"{0}", 12.5, false, "12.5"},
        {"{0}", 100, false, "100"},
        {"Score: {0:n0} pts", 1500, true, "Score: 1,500 pts"},
        {"{{{0}}}", 7, true, "{7}"},
        {"no number", 7, true, "no number"},
    };
    for (const FormatCase& c : cases) {
        std::string out = "unchanged";
        EXPECT_TRUE(tween_detail::format_composite(c.format, c.value, c.whole, out)) << c.format;
        EXPECT_EQ(out, c.expected) << c.format << " of " << c.value;
    }
}

TEST(CompositeFormat, UnsupportedPatternsLeaveTheTextAlone) {
    for (const char* format : {"{1}", "{0,5}", "{0:x}", "{0:n10}", "{0:c}", "{0", "0}", "{0:n0"}) {
        std::string out = "unchanged";
        EXPECT_FALSE(tween_detail::format_composite(format, 1.0, true, out)) << format;
        EXPECT_EQ(out, "unchanged");
    }
}

class NumberTweenerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* o = GameObject::create("score");
        o->set_active(false);
        label = o->add_component<engine::Text>();
        counter = o->add_component<NumberTweener>();
        counter->target_text = label;
        counter->easeType = engine::Ease::Linear;
        counter->set_on_update([this](int32_t n) { told.push_back(n); });
    }
    static void quarter_frames(int count) { run_frames(count, 0.25f); }

    engine::Text* label = nullptr;
    NumberTweener* counter = nullptr;
    std::vector<int32_t> told;
};

TEST_F(NumberTweenerTest, CountsUpInWholeNumbersAndIgnoresTinyChanges) {
    counter->init_with_string = true;
    counter->game_object().set_active(true);
    quarter_frames(1);  // the first frame shows the initial text
    EXPECT_EQ(label->text(), "0");

    counter->tween_to(100, 0);
    EXPECT_EQ(counter->number(), 100.0f);  // at once
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        quarter_frames(1);
        shown.push_back(label->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"25", "50", "75", "100"}));
    EXPECT_EQ(told, (std::vector<int32_t>{25, 50, 75, 100}));

    counter->tween_to(100.005f, 0);
    quarter_frames(4);
    EXPECT_EQ(label->text(), "100");
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(engine::tweens().running_count(), 0);
}

TEST_F(NumberTweenerTest, StepsRoundDownAndTheEndShowsTheTargetRounded) {
    counter->game_object().set_active(true);
    counter->init_with_number(998.0f, false);
    counter->tween_to(1234.6f, 0.5f);
    quarter_frames(1);
    EXPECT_TRUE(label->text().empty());
    quarter_frames(1);  // the delay is over: the start value
    EXPECT_EQ(label->text(), "998");
    quarter_frames(1);
    EXPECT_EQ(label->text(), "1,057");  // floor(998 + 236.6 / 4)
    quarter_frames(3);
    EXPECT_EQ(label->text(), "1,235");
    EXPECT_EQ(told.back(), 1234);
}

TEST_F(NumberTweenerTest, StopKeepsTheTextAndFormatsCanChange) {
    counter->game_object().set_active(true);
    counter->set_format("{0} coins");
    counter->init_with_number(5, true);
    EXPECT_EQ(label->text(), "5 coins");
    EXPECT_EQ(told, (std::vector<int32_t>{5}));
    counter->tween_to(9, 0);
    quarter_frames(2);
    counter->stop();
    quarter_frames(4);
    EXPECT_EQ(label->text(), "7 coins");

    engine::log::Capture capture;
    counter->set_format("{0:x8}");
    counter->tween_to(1, 0);
    quarter_frames(4);
    EXPECT_EQ(label->text(), "1");  // the plain number
    EXPECT_EQ(capture.count("unsupported format"), 1);
}

TEST_F(NumberTweenerTest, InitialisesOnceBeforeTheFirstShownValueWhenNotAtStart) {
    counter->init_at_start = false;
    counter->init_with_string = true;
    counter->initString = "--";
    counter->game_object().set_active(true);
    quarter_frames(1);
    EXPECT_TRUE(label->text().empty());
    counter->init_with_number(3, true);
    EXPECT_EQ(label->text(), "3");
    counter->init();
    EXPECT_EQ(label->text(), "3");  // only the first init shows the string
}

TEST_F(NumberTweenerTest, ACountEndsWithItsComponent) {
    counter->game_object().set_active(true);
    counter->tween_to(50, 0);
    quarter_frames(1);
    engine::destroy(&counter->game_object());
    quarter_frames(1);  // freed at the end of this frame
    const size_t seen = told.size();
    quarter_frames(4);
    EXPECT_EQ(engine::tweens().running_count(), 0);
    EXPECT_EQ(told.size(), seen);
    EXPECT_LT(told.back(), 50);
}

}  // namespace
