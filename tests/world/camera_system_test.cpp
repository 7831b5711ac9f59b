#include "world/camera_system.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/clock.h"
#include "presentation/camera/scamera.h"
#include "world/scamera_view.h"
#include "world/world_fixture.h"

using namespace Vesper::World;

namespace {

class CameraSystemTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rig = engine::GameObject::create("Rig");
        engine::GameObject* lens = engine::GameObject::create("MainCamera", &rig->transform());
        camera = rig->add_component<SCamera>();
        camera->main_camera = lens->add_component<engine::Camera>();
        view = engine::GameObject::create("View")->add_component<SCameraView>();
        rig->transform().set_position({0, 0, -10});
    }
    static Vesper::SCameraViewData view_at(engine::Vec3 position) {
        Vesper::SCameraViewData data;
        data.position = position;
        data.handles = {{0, 6.71f, 0}, {0, -6.71f, 0}, {-11.93f, 0, 0}, {11.93f, 0, 0}};
        return data;
    }

    engine::GameObject* rig = nullptr;
    SCamera* camera = nullptr;
    SCameraView* view = nullptr;
};

TEST_F(CameraSystemTest, SetDataTakesPlacementAndHandlesButKeepsTheRest) {
    view->view_data.tween_type = 7;
    Vesper::SCameraViewData data = view_at({3, 4, 5});
    data.tween_type = 2;
    view->set_data(data);
    EXPECT_EQ(view->transform().position().x, 3.0f);
    EXPECT_EQ(view->view_data.handles.size(), 4u);
    EXPECT_EQ(view->view_data.tween_type, 7);
    EXPECT_FLOAT_EQ(view->Height(), 13.42f);
    EXPECT_FLOAT_EQ(view->Width(), 23.86f);
    view->set_data(Vesper::SCameraViewData{});  // no handles: ignored
    EXPECT_EQ(view->transform().position().x, 3.0f);
}

TEST_F(CameraSystemTest, ZeroTimePlacesTheRigAtOnce) {
    bool done = false;
    CameraSystem::tween_to_view(view_at({20, 0, 0}), 0.0f, 1, false, [&] { done = true; });
    EXPECT_FALSE(CameraSystem::is_tweening());
    EXPECT_NEAR(rig->transform().position().x, camera->ViewPosition().x, 1e-4f);
    EXPECT_NEAR(rig->transform().position().x, 20.0f, 1e-4f);
    // The callback of a zero-time move is the caller's: the move itself completes at once.
    EXPECT_FALSE(done);
}

TEST_F(CameraSystemTest, ATweenPublishesItsDepthSpeedUntilItCompletes) {
    int completed = 0;
    CameraSystem::start_tween({0, 0, -4}, engine::Quat{}, 2.0f, 0.0f, 1, false, [&] { ++completed; });
    EXPECT_TRUE(CameraSystem::is_tweening());
    EXPECT_FLOAT_EQ(CameraSystem::get_velocity(), 3.0f);
    EXPECT_FLOAT_EQ(camera->movement_speed, 3.0f);
    run_frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(rig->transform().position().z, -7.0f, 0.1f);
    run_frames(70, 1.0f / 60.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(CameraSystem::is_tweening());
    EXPECT_FLOAT_EQ(CameraSystem::get_velocity(), 0.0f);
    EXPECT_FLOAT_EQ(camera->movement_speed, 0.0f);
    EXPECT_NEAR(rig->transform().position().z, -4.0f, 1e-4f);
}

TEST_F(CameraSystemTest, ANewMoveCancelsTheRunningOneWithoutItsCallback) {
    int first = 0, second = 0;
    CameraSystem::start_tween({0, 0, 0}, engine::Quat{}, 1.0f, 0.0f, 1, false, [&] { ++first; });
    run_frames(10);
    CameraSystem::start_tween({5, 0, -10}, engine::Quat{}, 0.5f, 0.0f, 1, false, [&] { ++second; });
    run_frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(rig->transform().position().x, 5.0f, 1e-4f);
}

TEST_F(CameraSystemTest, VelocityMovementWrapsTheRigButNotItsTrack) {
    rig->transform().set_position({0, 0, 0});
    CameraSystem::start_velocity_tween(0.0f, 1);
    CameraSystem::set_velocity(30.0f);
    run_frames(240, 1.0f / 60.0f);
    EXPECT_NEAR(CameraSystem::velocity_position().z, 120.0f, 0.6f);
    EXPECT_NEAR(rig->transform().position().z, 20.0f, 0.6f);
    CameraSystem::stop_movement();
    EXPECT_FALSE(CameraSystem::is_tweening());
}

TEST_F(CameraSystemTest, FollowSettlesAtTheOffsetAndStopLeavesTheRig) {
    live_runtime();
    engine::GameObject* target = engine::GameObject::create("Target");
    target->transform().set_position({1, 0, 0});
    CameraFollowSystem::start_following(&target->transform());
    for (int i = 0; i < 120; ++i) {
        target->transform().set_position(target->transform().position() + engine::Vec3{0.01f, 0, 0});
        engine::clock().advance(1.0f / 60.0f);
        CameraFollowSystem::update();
    }
    for (int i = 0; i < 120; ++i) {
        engine::clock().advance(1.0f / 60.0f);
        CameraFollowSystem::update();
    }
    EXPECT_NEAR(rig->transform().position().x, target->transform().position().x - 1.0f, 1e-3f);
    EXPECT_NEAR(rig->transform().position().z, -10.0f, 1e-3f);
    const engine::Vec3 held = rig->transform().position();
    CameraFollowSystem::stop();
    target->transform().set_position({50, 0, 0});
    CameraFollowSystem::update();
    EXPECT_EQ(rig->transform().position().x, held.x);
    EXPECT_FALSE(CameraFollowSystem::active());
}

}  // namespace
