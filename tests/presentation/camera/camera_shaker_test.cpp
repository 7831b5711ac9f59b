#include "presentation/camera/camera_shaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/game_fixture.h"
#include "engine/camera/cameras.h"
#include "engine/scene/game_object.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A camera at (1, 2, -10) with a shaker, and a renderer that records where the camera is while it draws.
class CameraShakerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* object = GameObject::create("Main Camera");
        object->transform().set_position(ORIGIN);
        camera = object->add_component<engine::Camera>();
        shaker = object->add_component<CameraShaker>();
        engine::cameras().set_renderer([this](engine::Camera& c) { rendered.push_back(c.transform().position()); });
        run_frames(1);  // the shaker finds its camera at its first frame
        rendered.clear();
    }
    // The y offsets the camera was drawn at over `count` frames of 1/60 s.
    std::vector<float> drawn_offsets(int count) {
        rendered.clear();
        run_frames(count);
        std::vector<float> out;
        for (const Vec3& p : rendered) {
            EXPECT_NEAR(p.x, ORIGIN.x, 1e-5f);
            EXPECT_NEAR(p.z, ORIGIN.z, 1e-5f);
            out.push_back(p.y - ORIGIN.y);
        }
        return out;
    }
    static constexpr Vec3 ORIGIN{1, 2, -10};
    engine::Camera* camera = nullptr;
    CameraShaker* shaker = nullptr;
    std::vector<Vec3> rendered;
};

TEST_F(CameraShakerTest, FlipsEveryStepWithLinearDecayAndOnlyWhileRendering) {
    EXPECT_EQ(shaker->cameraToShake.get(), camera);
    shaker->start_camera_shake(1.0f);
    const std::vector<float> offsets = drawn_offsets(5);
    ASSERT_EQ(offsets.size(), 5u);
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(offsets[0], 0.0f, 1e-5f);  // the first flip needs more than 0.03 s of steps
    EXPECT_NEAR(offsets[1], 1.0f - dt / 0.5f, 1e-4f);
    EXPECT_NEAR(offsets[2], 1.0f - dt / 0.5f, 1e-4f);
    EXPECT_NEAR(offsets[3], -(1.0f - 3 * dt / 0.5f), 1e-4f);
    EXPECT_NEAR(offsets[4], -(1.0f - 3 * dt / 0.5f), 1e-4f);
    // Outside rendering every system sees the camera where it is.
    EXPECT_EQ(camera->transform().position(), ORIGIN);
    EXPECT_TRUE(shaker->cameraShaking);
}

TEST_F(CameraShakerTest, EndsAfterEveryDecayPeriod) {
    for (int repeat : {1, 2}) {
        SCOPED_TRACE(repeat);
        shaker->shakeRepeat = repeat;
        shaker->start_camera_shake(1.0f);
        run_frames(30 * repeat - 2);
        EXPECT_TRUE(shaker->cameraShaking);
        run_frames(4);
        EXPECT_FALSE(shaker->cameraShaking);
        EXPECT_EQ(shaker->shakeOffset, 0.0f);
        const std::vector<float> after = drawn_offsets(3);
        for (float offset : after) EXPECT_EQ(offset, 0.0f);
    }
}

TEST_F(CameraShakerTest, NegativeOffsetsBeyondMinusOneAreNotApplied) {
    shaker->start_camera_shake(2.0f);
    const std::vector<float> offsets = drawn_offsets(4);
    ASSERT_EQ(offsets.size(), 4u);
    EXPECT_GT(offsets[1], 1.5f);
    EXPECT_LT(shaker->shakeOffset, -1.0f);
    EXPECT_EQ(offsets[3], 0.0f);
}

TEST_F(CameraShakerTest, ShakeAngleTurnsTheDirectionAboutTheForwardAxis) {
    shaker->shakeAngle = 0.0f;  // along the camera's right axis
    shaker->start_camera_shake(1.0f);
    rendered.clear();
    run_frames(2);
    ASSERT_EQ(rendered.size(), 2u);
    EXPECT_GT(rendered[1].x - ORIGIN.x, 0.9f);
    EXPECT_NEAR(rendered[1].y, ORIGIN.y, 1e-5f);
}

TEST_F(CameraShakerTest, StopAndDisableEndTheShake) {
    shaker->start_camera_shake(1.0f);
    run_frames(2);
    shaker->StopCameraShake();
    EXPECT_FALSE(shaker->cameraShaking);
    for (float offset : drawn_offsets(3)) EXPECT_EQ(offset, 0.0f);

    shaker->start_camera_shake(1.0f);
    run_frames(2);
    shaker->set_enabled(false);
    for (float offset : drawn_offsets(3)) EXPECT_EQ(offset, 0.0f);
}

TEST_F(CameraShakerTest, ACameraWithoutShakerIsNotMoved) {
    GameObject* other = GameObject::create("Other");
    other->transform().set_position({5, 5, 5});
    other->add_component<engine::Camera>();
    shaker->start_camera_shake(1.0f);
    rendered.clear();
    run_frames(2);
    ASSERT_EQ(rendered.size(), 4u);
    int moved = 0;
    for (const Vec3& p : rendered)
        if (p != ORIGIN && p != Vec3(5, 5, 5)) ++moved;
    EXPECT_EQ(moved, 1);
}

}  // namespace
