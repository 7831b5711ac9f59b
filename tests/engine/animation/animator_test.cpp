#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/engine_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

void expect_near(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A fox rig: body/leg and body/tail, animated by a 2-second walk and a 1-second wave that does not loop.
class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fox = GameObject::create("Fox");
        GameObject* body = GameObject::create("body", &fox->transform());
        leg = &GameObject::create("leg", &body->transform())->transform();
        tail = &GameObject::create("tail", &body->transform())->transform();
        tail_sprite = tail->game_object().add_component<SpriteRenderer>();

        auto walk = std::make_shared<AnimationClip>();
        walk->name = "Walking";
        walk->length = 2.0f;
        walk->position("body/leg", {{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}, {2.0f, {0, 0, 0}}})
            .rotation("body/tail", {{0.0f, {0, 0, -20}}, {2.0f, {0, 0, 20}}})
            .sprite_color("body/tail", {{0.0f, Color::white()}, {2.0f, Color(1, 0, 0, 0.5f)}})
            .scale("", {{0.0f, {1, 1, 1}}, {2.0f, {2, 2, 1}}})
            .position("body/missing", {{0.0f, {9, 9, 9}}});
        auto wave = std::make_shared<AnimationClip>();
        wave->length = 1.0f;
        wave->loop = false;
        wave->position("body/tail", {{0.0f, {0, 0, 0}}, {1.0f, {3, 0, 0}}});

        animator = fox->add_component<Animator>();
        animator->add_state("Base Layer.Idle", std::make_shared<AnimationClip>());
        animator->add_state("Base Layer.Walking", walk);
        animator->add_state("Base Layer.Wave", wave, 2.0f);
    }
    GameObject* fox = nullptr;
    Transform* leg = nullptr;
    Transform* tail = nullptr;
    SpriteRenderer* tail_sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayAppliesTheStatesKeyframesAtTheNormalisedTime) {
    animator->play("Base Layer.Walking", 0, 0.25f);  // 0.5 s into the walk
    EXPECT_EQ(animator->current_state(), "Base Layer.Walking");
    EXPECT_FLOAT_EQ(animator->normalized_time(), 0.25f);
    expect_near(leg->local_position(), {0, 0.5f, 0});
    expect_near(tail->local_euler_angles(), {0, 0, 350});
    EXPECT_NEAR(tail_sprite->color().g, 0.75f, 1e-5f);
    EXPECT_NEAR(tail_sprite->color().a, 0.875f, 1e-5f);
    expect_near(fox->transform().local_scale(), {1.25f, 1.25f, 1});

    animator->play("Base Layer.Walking", 0, 0.75f);
    expect_near(leg->local_position(), {0, 0.5f, 0});
    expect_near(tail->local_euler_angles(), {0, 0, 10});
}

TEST_F(AnimatorTest, AdvancesOnScaledTimeLoopingOrHoldingTheLastFrame) {
    animator->play("Base Layer.Walking", 0, 0.0f);
    engine::clock().set_time_scale(0.5f);
    animator->set_speed(2.0f);
    run_frames(10, 0.1f);  // 10 x 0.1 s x 0.5 x 2 = 1 s
    EXPECT_NEAR(animator->normalized_time(), 0.5f, 1e-4f);
    expect_near(leg->local_position(), {0, 1, 0});
    run_frames(25, 0.1f);  // 3.5 s in: wrapped to 1.5 s
    EXPECT_NEAR(animator->normalized_time(), 1.75f, 1e-4f);
    expect_near(leg->local_position(), {0, 0.5f, 0});

    engine::clock().set_time_scale(1.0f);
    animator->set_speed(1.0f);
    animator->play("Base Layer.Wave");  // state speed 2: one pass in 0.5 s, then it holds
    run_frames(3, 0.1f);
    expect_near(tail->local_position(), {1.8f, 0, 0});
    run_frames(10, 0.1f);
    expect_near(tail->local_position(), {3, 0, 0});
    EXPECT_GT(animator->normalized_time(), 1.0f);
}

TEST_F(AnimatorTest, StartsInTheFirstStateAndHoldsStillWhileDisabled) {
    run_frames(1);
    EXPECT_EQ(animator->current_state(), "Base Layer.Idle");
    animator->play("Base Layer.Walking", 0, 0.5f);
    animator->set_enabled(false);
    run_frames(10, 0.1f);
    EXPECT_FLOAT_EQ(animator->normalized_time(), 0.5f);
    animator->set_enabled(true);
    run_frames(5, 0.1f);
    EXPECT_NEAR(animator->normalized_time(), 0.75f, 1e-4f);
    expect_near(leg->local_position(), {0, 0.5f, 0});
}

TEST_F(AnimatorTest, UnknownStateOrLayerIsLoggedAndChangesNothing) {
    animator->play("Base Layer.Walking", 0, 0.5f);
    log::Capture capture;
    animator->play("Base Layer.Running");
    animator->play("Base Layer.Wave", 1);
    EXPECT_EQ(capture.errors(), 2);
    EXPECT_TRUE(capture.contains("no state \"Base Layer.Running\""));
    EXPECT_EQ(animator->current_state(), "Base Layer.Walking");
    EXPECT_EQ(animator->layer_count(), 1);
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnRig) {
    auto templ = GameObject::create_detached("Template");
    GameObject::create("leg", &templ->transform());
    auto clip = std::make_shared<AnimationClip>();
    clip->position("leg", {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}});
    templ->add_component<Animator>()->add_state("Base Layer.Walking", clip);
    GameObject* a = instantiate(*templ);
    GameObject* b = instantiate(*templ);
    a->get_component<Animator>()->play("Base Layer.Walking", 0, 0.5f);
    b->get_component<Animator>()->play("Base Layer.Walking", 0, 0.25f);
    EXPECT_FLOAT_EQ(a->transform().find("leg")->local_position().x, 2.0f);
    EXPECT_FLOAT_EQ(b->transform().find("leg")->local_position().x, 1.0f);
    EXPECT_FLOAT_EQ(templ->transform().find("leg")->local_position().x, 0.0f);
}

}  // namespace
