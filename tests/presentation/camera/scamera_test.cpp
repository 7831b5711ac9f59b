#include "presentation/camera/scamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/game_fixture.h"
#include "engine/scene/game_object.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// A rig with a perspective camera of 60 degrees at 16:9, soft limits [-10, 10], hard limits [-12, 12].
class SCameraTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* rig_object = GameObject::create("CameraRig");
        rig = rig_object->add_component<SCamera>();
        GameObject* camera_object = GameObject::create("Main Camera", &rig_object->transform());
        auto* camera = camera_object->add_component<engine::Camera>();
        camera->set_field_of_view(60.0f);
        camera->set_aspect(16.0f / 9.0f);
        rig->main_camera = camera;
        rig->min_x = -10;
        rig->max_x = 10;
        rig->absolute_min_x = -12;
        rig->absolute_max_x = 12;
    }
    float rig_x() const { return rig->transform().position().x; }
    SCamera* rig = nullptr;
};

TEST_F(SCameraTest, IsTheSceneSingleton) { EXPECT_EQ(SCamera::i(), rig); }

TEST_F(SCameraTest, WideViewIsFramedByItsWidth) {
    // 10 high would need distance 8.66 (17.8 wide): too narrow for 30, so the width decides.
    GameObject* view = GameObject::create("View");
    view->transform().set_position({4, 2, 0});
    const std::vector<Vec3> handles{{0, 5, 0}, {0, -5, 0}, {-15, 0, 0}, {15, 0, 0}};
    rig->calculate_view(view->transform(), handles);
    EXPECT_NEAR(rig->default_view_size().x, 30.0f, 0.01f);
    EXPECT_NEAR(rig->default_view_size().y, 16.875f, 0.01f);
    EXPECT_NEAR(rig->ViewLookAtPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(rig->ViewLookAtPosition().y, 2.0f, 1e-4f);
    // The camera stands in front of the view (towards negative z) and looks at its centre.
    EXPECT_NEAR(rig->ViewPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(rig->ViewPosition().z, -14.614f, 0.01f);
    const Vec3 forward = rig->ViewRotation() * Vec3::forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

TEST_F(SCameraTest, TallViewIsFramedByItsHeightAndAlignMovesTheRig) {
    GameObject* view = GameObject::create("View");
    const std::vector<Vec3> handles{{0, 5, 0}, {0, -5, 0}, {-2, 0, 0}, {2, 0, 0}};
    rig->align_with_view(view->transform(), handles);
    EXPECT_NEAR(rig->default_view_size().y, 10.0f, 1e-3f);
    EXPECT_NEAR(rig->transform().position().z, -8.660f, 1e-3f);
}

TEST_F(SCameraTest, ViewWithTooFewHandlesChangesNothing) {
    GameObject* view = GameObject::create("View");
    const std::vector<Vec3> handles{{0, 5, 0}, {0, -5, 0}, {-2, 0, 0}};
    rig->transform().set_position({1, 2, 3});
    rig->align_with_view(view->transform(), handles);
    EXPECT_EQ(rig->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(rig->default_view_size(), engine::Vec2());
}

TEST_F(SCameraTest, MoveToXDampsOnlyFurtherOutsideTheSoftLimitsAndStopsAtTheHardOnes) {
    struct Case {
        float from, to, expected;
    };
    const Case cases[] = {
        {0, 5, 5},              // inside: the full move
        {9, 11, 11},            // crossing the soft limit from inside: not damped
        {10.5f, 12.5f, 10.8f},  // further out: 15 % of the move
        {10.5f, 8.5f, 8.5f},    // back towards the range: the full move
        {-10.5f, -12.5f, -10.8f},
        {11.9f, 20, 12},  // never past the hard limit
        {0, -30, -12},
        {5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        rig->transform().set_position({c.from, 1, -7});
        rig->MoveToX(c.to);
        EXPECT_NEAR(rig_x(), c.expected, 1e-4f);
        EXPECT_EQ(rig->transform().position().y, 1);
        EXPECT_EQ(rig->transform().position().z, -7);
    }
}

TEST_F(SCameraTest, DragIgnoresTinyMoves) {
    rig->Drag(0.0005f);
    EXPECT_EQ(rig_x(), 0);
    rig->Drag(-0.5f);
    EXPECT_NEAR(rig_x(), -0.5f, 1e-6f);
}

TEST_F(SCameraTest, ScaleSnapsAtTheMinimumAndDampsBeyondTheMaximum) {
    struct Case {
        float from, delta, expected;
    };
    const Case cases[] = {
        {0.7f, -0.5f, 0.6f}, {1.4f, 0.5f, 1.5f}, {1.5f, 0.5f, 1.6f}, {1.0f, 0.2f, 1.2f}, {1.0f, 0.0005f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.delta);
        SetUp();
        // Reach the start scale with undamped steps from 1.
        rig->Scale(c.from - 1.0f);
        ASSERT_NEAR(rig->scale(), c.from, 1e-5f);
        rig->Scale(c.delta);
        EXPECT_NEAR(rig->scale(), c.expected, 1e-5f);
    }
}

TEST_F(SCameraTest, ZoomDepthRunsFromMinZAtMaximumScaleToMaxZAtMinimum) {
    rig->set_MinZ(-20);
    rig->set_MaxZ(-5);
    EXPECT_NEAR(rig->GetPositionAtScale(1.5f).z, -20, 1e-4f);
    EXPECT_NEAR(rig->GetPositionAtScale(0.6f).z, -5, 1e-4f);
    EXPECT_NEAR(rig->GetPositionAtScale(1.05f).z, -12.5f, 1e-4f);
    EXPECT_NEAR(rig->GetPositionAtScale(2.0f).z, -20, 1e-4f);
    // Scaling moves the rig to the last view's x and y at that depth.
    rig->transform().set_position({30, 4, 0});
    rig->Scale(0.3f);
    EXPECT_EQ(rig->transform().position(), rig->GetPositionAtScale(1.3f));
    EXPECT_EQ(rig->ClampZ(0), -5);
    EXPECT_EQ(rig->ClampZ(-30), -20);
    EXPECT_EQ(rig->ClampZ(-7), -7);
    EXPECT_EQ(rig->ClampX(11), 10);
    EXPECT_EQ(rig->ClampX(-11), -10);
}

}  // namespace
