// The clock: time scale bounds and fixed-rate steps per frame.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/frame_loop.h"

using engine::Clock;

namespace {

TEST(ClockTest, TimeScaleIsClampedToItsRange) {
    const struct {
        float asked;
        float kept;
    } cases[] = {{-2.0f, 0.0f}, {0.5f, 0.5f}, {100.0f, 100.0f}, {1e6f, 100.0f}, {3e38f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        Clock clock;
        clock.set_time_scale(c.asked);
        EXPECT_EQ(clock.time_scale(), c.kept);
    }
}

TEST(ClockTest, FixedStepsPerFrameAreBounded) {
    Clock clock;
    EXPECT_EQ(clock.advance(0.04f), 2);  // an exact multiple of the 0.02 s step loses none to rounding

    // A huge scale is clamped: a stalled frame stands for 1/3 s x 100 of game time, 1666 steps of 0.02 s.
    clock.set_time_scale(1e9f);
    const int64_t steps = clock.advance(10.0f);
    EXPECT_EQ(steps, 1666);
    EXPECT_FLOAT_EQ(clock.delta_time(), clock.maximum_delta_time() * Clock::MAX_TIME_SCALE);

    // With the smallest step the same frame would be 333,333 steps: it runs the most a frame may, and the
    // time beyond is dropped rather than carried into the next frames.
    clock.set_fixed_delta_time(0.0f);
    EXPECT_EQ(clock.advance(10.0f), Clock::MAX_FIXED_STEPS_PER_FRAME);
    EXPECT_EQ(clock.advance(0.0f), 0);
}

TEST(ClockTest, AHugeTimeScaleCannotHoldUpAFrame) {
    engine::frame_loop().reset();
    int64_t fixed_steps = 0;
    const int hook = engine::frame_loop().add_hook(engine::FrameLoop::Stage::FixedStep, [&] { ++fixed_steps; });
    engine::clock().set_time_scale(1e6f);
    engine::frame_loop().run_frame(1.0f / 60.0f);
    EXPECT_EQ(fixed_steps, 83);  // 1/60 s x 100 in steps of 0.02 s
    engine::frame_loop().remove_hook(hook);
    engine::frame_loop().reset();
}

}  // namespace
