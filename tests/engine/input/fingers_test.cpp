#include "engine/input/fingers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Records every finger event as "down 0", "set 0", "up 0", "tap 0 x1".
class FingersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fingers& f = fingers();
        f.on_finger_down().add([this](const Finger& x) { events.push_back("down " + std::to_string(x.index)); });
        f.on_finger_set().add([this](const Finger& x) { events.push_back("set " + std::to_string(x.index)); });
        f.on_finger_up().add([this](const Finger& x) { events.push_back("up " + std::to_string(x.index)); });
        f.on_finger_tap().add([this](const Finger& x) {
            events.push_back("tap " + std::to_string(x.index) + " x" + std::to_string(x.tap_count));
        });
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

TEST_F(FingersTest, QuickPressRaisesDownSetEveryFrameUpAndTap) {
    float age_at_up = -1.0f;
    fingers().on_finger_up().add([&](const Finger& x) { age_at_up = x.age; });
    fingers().press(7, {100, 100});
    run_frames(1, FRAME);
    EXPECT_EQ(take(), (std::vector<std::string>{"down 0", "set 0"}));
    const Finger f = fingers().touching().at(0);
    EXPECT_EQ(f.pointer_id, 7);
    EXPECT_EQ(f.screen_position, Vec2(100, 620)) << "engine screen points count from the bottom-left";
    EXPECT_FLOAT_EQ(f.age, 0.0f);
    run_frames(1, FRAME);
    EXPECT_EQ(take(), (std::vector<std::string>{"set 0"}));
    ASSERT_NE(fingers().find(f.id), nullptr) << "a kept id follows its press";
    EXPECT_NEAR(fingers().find(f.id)->age, FRAME, 1e-6f);
    fingers().release(7, {102, 101});
    run_frames(1, FRAME);
    EXPECT_EQ(take(), (std::vector<std::string>{"up 0", "tap 0 x1"}));
    EXPECT_TRUE(fingers().touching().empty());
    EXPECT_NEAR(age_at_up, 2 * FRAME, 1e-6f);

    // The next press takes the same index but is another press: the kept id finds nothing.
    fingers().press(8, {100, 100});
    run_frames(1, FRAME);
    ASSERT_EQ(fingers().touching().size(), 1u);
    EXPECT_EQ(fingers().touching()[0].index, f.index);
    EXPECT_EQ(fingers().find(f.id), nullptr);
    EXPECT_NE(fingers().find(fingers().touching()[0].id), nullptr);
}

struct TapCase {
    const char* name;
    float dpi;
    int frames_held;
    float moved_pixels;
    bool tap;
};

TEST_F(FingersTest, TapNeedsAShortPressThatStaysWithinTenDensityIndependentPixels) {
    const TapCase cases[] = {
        {"still, 0.25 s", 160, 15, 0, true},    {"still, 0.27 s", 160, 16, 0, false},
        {"9 px at 160 dpi", 160, 2, 9, true},   {"11 px at 160 dpi", 160, 2, 11, false},
        {"19 px at 320 dpi", 320, 2, 19, true}, {"21 px at 320 dpi", 320, 2, 21, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        screen().set_dpi(c.dpi);
        fingers().press(1, {500, 300});
        run_frames(1, FRAME);
        // Out and back: what counts is the farthest the finger went, not where it lifted.
        fingers().move(1, {500 + c.moved_pixels, 300});
        run_frames(c.frames_held - 1, FRAME);
        fingers().release(1, {500, 300});
        run_frames(1, FRAME);
        const auto seen = take();
        const bool tapped = !seen.empty() && seen.back().rfind("tap", 0) == 0;
        EXPECT_EQ(tapped, c.tap);
        run_frames(30, FRAME);  // no double taps between cases
    }
}

TEST_F(FingersTest, TwoQuickTapsInTheSamePlaceCountAsADoubleTap) {
    for (int i = 0; i < 2; ++i) {
        fingers().press(0, {200, 200});
        run_frames(2, FRAME);
        fingers().release(0, {200, 200});
        run_frames(2, FRAME);
    }
    const auto seen = take();
    EXPECT_EQ(seen[4], "tap 0 x1");
    EXPECT_EQ(seen.back(), "tap 0 x2");
}

TEST_F(FingersTest, TwoFingersHaveTheirOwnIndicesAndAMeanMovement) {
    screen().set_dpi(320);
    GameObject* cam_object = GameObject::create("cam");
    cam_object->transform().set_position({0, 0, -10});
    Camera* cam = cam_object->add_component<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographic_size(3.6f);  // 720 px = 7.2 units: 100 px per unit
    cam->set_tagged_main(true);

    fingers().press(10, {100, 100});
    fingers().press(11, {400, 100});
    run_frames(1, FRAME);
    EXPECT_EQ(take(), (std::vector<std::string>{"down 0", "down 1", "set 0", "set 1"}));
    fingers().move(10, {110, 100});
    fingers().move(11, {430, 140});  // 40 px down the screen is -40 px in engine y
    run_frames(1, FRAME);
    EXPECT_EQ(take(), (std::vector<std::string>{"set 0", "set 1"}));
    const auto all = fingers().touching();
    EXPECT_EQ(Fingers::screen_delta(all), Vec2(20, -20));
    EXPECT_EQ(Fingers::scaled_delta(all), Vec2(10, -10));
    const Vec3 world = Fingers::world_delta(all, 10.0f);
    EXPECT_NEAR(world.x, 0.2f, 1e-4f);
    EXPECT_NEAR(world.y, -0.2f, 1e-4f);

    // The first finger lifts; a new one takes the free index 0 while index 1 keeps touching.
    fingers().release(10, {110, 100});
    run_frames(1, FRAME);
    fingers().press(12, {50, 50});
    run_frames(1, FRAME);
    ASSERT_EQ(fingers().touching().size(), 2u);
    EXPECT_EQ(fingers().touching()[0].pointer_id, 12);
    EXPECT_EQ(fingers().touching()[1].pointer_id, 11);
}

TEST_F(FingersTest, OverInterfaceFlagIsFixedAtFingerDown) {
    fingers().set_interface_test([](Vec2 p) { return p.x < 100.0f; });
    fingers().press(0, {50, 50});
    fingers().press(1, {500, 50});
    run_frames(1, FRAME);
    fingers().move(0, {600, 50});
    run_frames(1, FRAME);
    EXPECT_TRUE(fingers().touching()[0].start_over_interface);
    EXPECT_FALSE(fingers().touching()[1].start_over_interface);
    EXPECT_EQ(fingers().get_fingers(true).size(), 1u);
}

TEST_F(FingersTest, SubscribersMayUnsubscribeWhileAnEventIsRaised) {
    int first = 0, second = 0, calls_second = 0;
    first = fingers().on_finger_down().add([&](const Finger&) {
        fingers().on_finger_down().remove(first);
        fingers().on_finger_down().remove(second);
    });
    second = fingers().on_finger_down().add([&](const Finger&) { ++calls_second; });
    fingers().press(0, {10, 10});
    fingers().press(1, {20, 20});
    run_frames(1, FRAME);
    EXPECT_EQ(calls_second, 0);
    EXPECT_EQ(take(), (std::vector<std::string>{"down 0", "down 1", "set 0", "set 1"}));
}

TEST_F(FingersTest, PointerPressedAgainInTheFrameItLiftsBecomesANewFinger) {
    fingers().press(3, {10, 10});
    run_frames(1, FRAME);
    take();
    fingers().release(3, {10, 10});
    fingers().press(3, {300, 300});
    run_frames(1, FRAME);
    EXPECT_EQ(take(), (std::vector<std::string>{"down 1", "set 1", "up 0", "tap 0 x1"}));
    EXPECT_EQ(fingers().touching().at(0).screen_position, Vec2(300, 420));
}

}  // namespace
