#include "presentation/utils/transform_extensions.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "engine/scene/game_object.h"

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Two objects under differently placed, rotated and scaled parents, so world and local values differ.
class TransformExtensionsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* pa = GameObject::create("pa");
        pa->transform().set_position({3, -1, 2});
        pa->transform().set_rotation(Quat::euler(0, 0, 90));
        pa->transform().set_local_scale({2, 2, 2});
        GameObject* pb = GameObject::create("pb");
        pb->transform().set_position({-4, 5, 0});
        pb->transform().set_rotation(Quat::euler(30, 0, 0));
        target = &GameObject::create("target", &pa->transform())->transform();
        other = &GameObject::create("other", &pb->transform())->transform();
        target->set_local_position({1, 1, 1});
        target->set_local_rotation(Quat::euler(0, 45, 0));
        target->set_local_scale({5, 5, 5});
        other->set_local_position({0.5f, -2, 3});
        other->set_local_rotation(Quat::euler(10, 20, 30));
        other->set_local_scale({0.5f, 1, 1.5f});
    }
    Transform* target = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformExtensionsTest, SetOneWorldCoordinateKeepsTheOthers) {
    const Vec3 start = target->position();
    TransformExtensions::set_x_world(*target, 7);
    expect_near(target->position(), {7, start.y, start.z});
    TransformExtensions::set_y_world(*target, -8);
    expect_near(target->position(), {7, -8, start.z});
    TransformExtensions::set_z_world(*target, 9);
    expect_near(target->position(), {7, -8, 9});
}

TEST_F(TransformExtensionsTest, CopyWorldTakesWorldPlacementAndOptionallyLocalScale) {
    for (bool keep_scale : {false, true}) {
        SCOPED_TRACE(keep_scale ? "keep scale" : "with scale");
        SetUp();
        if (keep_scale)
            TransformExtensions::copy_world_keep_scale(*target, *other);
        else
            TransformExtensions::copy_world(*target, *other);
        expect_near(target->position(), other->position());
        EXPECT_NEAR(Quat::angle(target->rotation(), other->rotation()), 0.0f, 0.05f);
        expect_near(target->local_scale(), keep_scale ? Vec3{5, 5, 5} : other->local_scale());
    }
}

TEST_F(TransformExtensionsTest, CopyLocalTakesLocalValuesAndOptionallyScale) {
    for (bool keep_scale : {false, true}) {
        SCOPED_TRACE(keep_scale ? "keep scale" : "with scale");
        SetUp();
        if (keep_scale)
            TransformExtensions::copy_local_keep_scale(*target, *other);
        else
            TransformExtensions::copy_local(*target, *other);
        EXPECT_EQ(target->local_position(), other->local_position());
        EXPECT_EQ(target->local_rotation(), other->local_rotation());
        EXPECT_EQ(target->local_scale(), keep_scale ? Vec3(5, 5, 5) : other->local_scale());
    }
}

TEST_F(TransformExtensionsTest, ResetLocalAndResetWorld) {
    TransformExtensions::reset_local(*target);
    EXPECT_EQ(target->local_position(), Vec3::zero());
    EXPECT_EQ(target->local_rotation(), Quat::identity());
    EXPECT_EQ(target->local_scale(), Vec3::one());

    TransformExtensions::reset_world(*other);
    expect_near(other->position(), Vec3::zero());
    EXPECT_NEAR(Quat::angle(other->rotation(), Quat::identity()), 0.0f, 0.05f);
    EXPECT_EQ(other->local_scale(), Vec3::one());
}

}  // namespace
