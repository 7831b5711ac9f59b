#include "presentation/tween/image_highlighter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/scene/game_object.h"

using engine::GameObject;

namespace {

class ImageHighlighterTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* o = GameObject::create("highlight");
        o->add_component<engine::RectTransform>();
        image = o->add_component<engine::Image>();
        image->set_color({1, 1, 0, 1});
        highlighter = o->add_component<ImageHighlighter>();
        o->set_active(false);
    }
    // A twentieth of a second: two frames make one fade exactly.
    static void frames(int count) { run_frames(count, 0.05f); }

    engine::Image* image = nullptr;
    ImageHighlighter* highlighter = nullptr;
};

TEST_F(ImageHighlighterTest, TwoBlinksTakeFourFadesOfRealTimeEvenWhilePaused) {
    engine::clock().set_time_scale(0.0f);
    highlighter->Blink(2);
    EXPECT_TRUE(highlighter->game_object().active_self());
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(highlighter->Icon(), image);
    float peak = 0;
    for (int i = 0; i < 7; ++i) {
        frames(1);
        peak = std::max(peak, image->color().a);
    }
    EXPECT_TRUE(highlighter->IsTweening());
    EXPECT_FLOAT_EQ(peak, 0.2f);
    EXPECT_EQ(image->color().r, 1.0f);  // only the alpha changes
    frames(1);                          // 0.4 s
    EXPECT_FALSE(highlighter->IsTweening());
    EXPECT_FALSE(highlighter->game_object().active_self());
    EXPECT_EQ(image->color().a, 0.0f);
}

TEST_F(ImageHighlighterTest, BlinkingAgainRestartsFromZeroAndStaysShown) {
    highlighter->Blink();
    frames(1);
    EXPECT_GT(image->color().a, 0.0f);
    highlighter->Blink();
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_TRUE(highlighter->game_object().active_self());
    EXPECT_TRUE(highlighter->IsTweening());
    frames(3);
    EXPECT_TRUE(highlighter->game_object().active_self());
    frames(1);
    EXPECT_FALSE(highlighter->game_object().active_self());
}

TEST_F(ImageHighlighterTest, StopAndDisableHide) {
    highlighter->Blink();
    frames(1);
    highlighter->Stop();
    EXPECT_FALSE(highlighter->IsTweening());
    EXPECT_FALSE(highlighter->game_object().active_self());

    highlighter->BlinkFromMax();
    EXPECT_EQ(image->color().a, 0.2f);
    frames(1);
    EXPECT_NEAR(image->color().a, 0.1f, 1e-6f);
    highlighter->set_enabled(false);
    EXPECT_FALSE(highlighter->IsTweening());
    EXPECT_FALSE(highlighter->game_object().active_self());

    highlighter->set_enabled(true);
    highlighter->BlinkFromMax();
    frames(2);
    EXPECT_FALSE(highlighter->game_object().active_self());
    EXPECT_EQ(image->color().a, 0.0f);
}

}  // namespace
