// The parental gate: the right sum runs the action and closes it; wrong answers only replace the problem.
#include "ui/captcha_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/game_fixture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

class CaptchaPopupTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* o = GameObject::create("Captcha");
        o->set_active(false);
        gate = o->add_component<CaptchaPopup>();
        gate->problem_text = GameObject::create("Problem", &o->transform())->add_component<Text>();
        gate->input_text = GameObject::create("Input", &o->transform())->add_component<Text>();
        gate->set_action([this] { ++actions; });
        gate->show();
        // The problem 12 + 19.
        gate->problem_text->set_text("12 + 19 =");
        gate->problem_result = 31;
    }
    void type(const std::string& digits) {
        for (char d : digits) gate->x_tapped(d - '0');
    }
    bool problem_kept() const { return gate->problem_text->text() == "12 + 19 ="; }
    std::string input() const { return gate->input_text->text(); }

    CaptchaPopup* gate = nullptr;
    int actions = 0;
};

TEST_F(CaptchaPopupTest, RightAnswerRunsTheActionOnceAndClosesTheGate) {
    type("3");
    EXPECT_TRUE(problem_kept());
    EXPECT_EQ(input(), "3");
    type("1");
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(gate->is_shown());
}

TEST_F(CaptchaPopupTest, WrongAnswersReplaceTheProblemAndNeverRunTheAction) {
    struct Case {
        const char* digits;
        size_t replaced_at;  // 1-based digit at which the problem is replaced
    };
    for (const Case& c : {Case{"32", 2}, Case{"99", 2}, Case{"290", 3}, Case{"009", 3}}) {
        SCOPED_TRACE(c.digits);
        gate->problem_text->set_text("12 + 19 =");
        gate->problem_result = 31;
        gate->input_text->set_text("");
        const std::string digits = c.digits;
        for (size_t i = 0; i < digits.size(); ++i) {
            gate->x_tapped(digits[i] - '0');
            if (i + 1 < c.replaced_at) {
                EXPECT_TRUE(problem_kept());
                EXPECT_EQ(input(), digits.substr(0, i + 1));
            }
        }
        EXPECT_NE(gate->problem_result, 0);
        EXPECT_EQ(input(), "");
        EXPECT_TRUE(gate->is_shown());
        EXPECT_EQ(actions, 0);
    }
}

TEST_F(CaptchaPopupTest, BackArrowRemovesTheLastDigitAndIsHarmlessOnAnEmptyInput) {
    gate->backarrow_tapped();
    EXPECT_EQ(input(), "");
    type("29");
    gate->backarrow_tapped();
    EXPECT_EQ(input(), "2");
    type("9");  // 29 again: still below 31, so the gate waits
    EXPECT_TRUE(problem_kept());
    EXPECT_EQ(input(), "29");
}

TEST_F(CaptchaPopupTest, ProblemsAddTwoNumbersFromNineToTwentyFourAndShowingAgainMakesANewOne) {
    int lowest = 100, highest = 0;
    for (int i = 0; i < 400; ++i) {
        gate->generate_problem();
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(gate->problem_text->text().c_str(), "%d + %d =", &a, &b), 2)
            << gate->problem_text->text();
        EXPECT_EQ(gate->problem_result, a + b);
        EXPECT_EQ(input(), "");
        lowest = std::min({lowest, a, b});
        highest = std::max({highest, a, b});
    }
    EXPECT_EQ(lowest, 9);
    EXPECT_EQ(highest, 24);

    gate->close_tapped();
    gate->problem_text->set_text("stale");
    gate->show();
    EXPECT_NE(gate->problem_text->text(), "stale");
}

}  // namespace
