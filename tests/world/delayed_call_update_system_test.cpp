#include "world/delayed_call_update_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/game_fixture.h"
#include "engine/core/clock.h"

using namespace Vesper::World;

namespace {

class DelayedCallTest : public testing_support::GameTest {
protected:
    static void frame(float seconds) {
        engine::clock().advance(seconds);
        DelayedCallUpdateSystem::update();
    }
    std::vector<int> fired;
};

TEST_F(DelayedCallTest, CallsRunInTheFrameTheirDelayEnds) {
    DelayedCallUpdateSystem::schedule_delayed_call(0.5f, [this] { fired.push_back(5); });
    DelayedCallUpdateSystem::schedule_delayed_call(0.2f, [this] { fired.push_back(2); });
    DelayedCallUpdateSystem::schedule_delayed_call(0.0f, [this] { fired.push_back(0); });
    frame(0.3f);
    EXPECT_EQ(fired, (std::vector<int>{2, 0}));
    frame(0.3f);
    EXPECT_EQ(fired, (std::vector<int>{2, 0, 5}));
    frame(0.3f);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(DelayedCallTest, ZeroTimeScaleAndPausingHoldEveryCall) {
    DelayedCallUpdateSystem::schedule_delayed_call(0.1f, [this] { fired.push_back(1); });
    engine::clock().set_time_scale(0.0f);
    for (int i = 0; i < 10; ++i) frame(0.5f);
    engine::clock().set_time_scale(1.0f);
    DelayedCallUpdateSystem::paused() = true;
    frame(0.5f);
    EXPECT_TRUE(fired.empty());
    DelayedCallUpdateSystem::paused() = false;
    frame(0.05f);
    EXPECT_TRUE(fired.empty());
    frame(0.06f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(DelayedCallTest, ACallMayScheduleAnotherAndClearDropsPendingOnes) {
    DelayedCallUpdateSystem::schedule_delayed_call(0.0f, [this] {
        fired.push_back(1);
        DelayedCallUpdateSystem::schedule_delayed_call(1.0f, [this] { fired.push_back(2); });
    });
    // Enough calls to make the list grow while it is walked.
    for (int i = 0; i < 60; ++i) DelayedCallUpdateSystem::schedule_delayed_call(5.0f, [] {});
    frame(0.1f);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    DelayedCallUpdateSystem::clear();
    frame(2.0f);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    EXPECT_EQ(DelayedCallUpdateSystem::update_tick(), 1);
}

}  // namespace
