#include "presentation/camera/fps_counter.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/scene/game_object.h"

namespace {

using FpsCounterTest = testing_support::GameTest;

TEST_F(FpsCounterTest, ShowsTheRateOfEachIntervalOnUnscaledTime) {
    engine::GameObject* object = engine::GameObject::create("FPS");
    auto* label = object->add_component<engine::Text>();
    auto* counter = object->add_component<FpsCounter>();
    counter->label = label;
    counter->refresh_interval = 0.49f;
    engine::clock().set_time_scale(0.0f);  // a paused game still shows its frame rate
    run_frames(29, 1.0f / 60.0f);
    EXPECT_EQ(counter->fps(), 0);
    EXPECT_EQ(label->text(), "");
    run_frames(1, 1.0f / 60.0f);
    EXPECT_EQ(counter->fps(), 60);
    EXPECT_EQ(label->text(), "60 FPS");
    run_frames(15, 1.0f / 30.0f);
    EXPECT_EQ(label->text(), "30 FPS");
    counter->set_enabled(false);
    EXPECT_FALSE(label->enabled());
    counter->set_enabled(true);
    EXPECT_TRUE(label->enabled());
}

}  // namespace
