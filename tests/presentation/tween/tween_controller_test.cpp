#include "presentation/tween/tween_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/game_fixture.h"
#include "engine/tween/tween_system.h"

using engine::TweenHandle;
using engine::tweens;

namespace {

class TweenControllerTest : public testing_support::GameTest {
protected:
    static void quarter_frames(int count) { run_frames(count, 0.25f); }
};

TEST_F(TweenControllerTest, IsTweeningWhileAnyHandleRuns) {
    TweenController c;
    EXPECT_FALSE(c.IsTweening());
    c.set_New({});  // an empty slot counts for nothing
    c.set_New(tweens().value({}, 0.0f, 1.0f, 0.5f));
    c.set_New(tweens().value({}, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(c.IsTweening());
    quarter_frames(2);
    EXPECT_TRUE(c.IsTweening());
    quarter_frames(2);
    EXPECT_FALSE(c.IsTweening());
    c.set_New(tweens().value({}, 0.0f, 1.0f, 1.0f));
    c.Clear();
    EXPECT_FALSE(c.IsTweening());
}

TEST_F(TweenControllerTest, SpeedUpAllKeepsTheShareDone) {
    TweenController c;
    float v = 0;
    TweenHandle h = tweens().value({}, 0.0f, 1.0f, 2.0f).set_on_update([&](float x) { v = x; });
    c.set_New(h);
    quarter_frames(2);  // a quarter done
    c.SpeedUpAll(2.0f);
    EXPECT_EQ(h.duration(), 1.0f);
    EXPECT_EQ(h.elapsed(), 0.25f);
    quarter_frames(1);
    EXPECT_EQ(v, 0.5f);
}

TEST_F(TweenControllerTest, CompleteAllImmediatelyJumpsToTheEndsAndCompletes) {
    TweenController c;
    std::vector<float> last(2, -1);
    int completions = 0;
    c.set_New(tweens().value({}, 0.0f, 10.0f, 1.0f).set_on_update([&](float x) { last[0] = x; }).set_on_complete([&] {
        ++completions;
    }));
    // A ping-pong tween ends where it started.
    c.set_New(tweens()
                  .value({}, 0.0f, 10.0f, 1.0f)
                  .set_loop_ping_pong(3)
                  .set_on_update([&](float x) { last[1] = x; })
                  .set_on_complete([&] { ++completions; }));
    quarter_frames(1);
    c.CompleteAllImmediately();
    EXPECT_EQ(last, (std::vector<float>{10, 0}));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(c.IsTweening());
    EXPECT_EQ(tweens().running_count(), 0);
}

TEST_F(TweenControllerTest, CompleteAllImmediatelyLeavesALaterTweenInTheSameStorageAlone) {
    TweenController c;
    c.set_New(tweens().value({}, 0.0f, 1.0f, 0.25f));
    quarter_frames(2);  // finished; its storage is free for the next tween
    float v = -1;
    bool done = false;
    TweenHandle later =
        tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update([&](float x) { v = x; }).set_on_complete([&] {
            done = true;
        });
    c.CompleteAllImmediately();
    EXPECT_TRUE(later.is_running());
    EXPECT_FALSE(done);
    EXPECT_EQ(v, -1);
    quarter_frames(1);
    EXPECT_EQ(v, 0.25f);
}

}  // namespace
