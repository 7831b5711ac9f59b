// The small visual components: particle tuning, the scale curve, gravity, keeping across scenes.
#include <gtest/gtest.h>

#include <vector>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics3d/physics_settings.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/scene/scene.h"
#include "presentation/visual/particle_system_params.h"
#include "presentation/visual/scale_curves.h"
#include "presentation/visual/skeep_across_scenes.h"
#include "presentation/visual/sscene_gravity.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class VisualHelpersTest : public testing_support::GameTest {};

struct BurstCase {
    float volume;
    bool burst;
    int min_count;
    int max_count;
};

TEST_F(VisualHelpersTest, UpdateParamsCapsTheRateScalesTheShapeAndSizesTheBurst) {
    const BurstCase cases[] = {
        {2, true, 5, 20},                                         // 8 capped at 5, 24 capped at 20
        {0, true, 1, 3},                                          // raised to the targets
        {0.25f, true, 1, 3}, {1, true, 4, 12}, {2, false, 7, 7},  // the bursts stay as they were
    };
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.volume);
        GameObject* o = GameObject::create("sparks");
        auto* ps = o->add_component<engine::ParticleSystem>();
        ps->set_rate_over_time_multiplier(30);
        ps->set_shape_scale({1, 2, 3});
        ps->set_bursts({{0.5f, 7, 7}});
        auto* p = o->add_component<ParticleSystemParams>();
        p->maxEmissionRate = 12;
        p->emissionSizeMultiplier = {2, 2, 0.5f};
        p->burst = c.burst;
        p->volume = c.volume;
        p->burstTarget = {1, 3};
        p->burstMinMax = {5, 20};
        p->UpdateParams();
        EXPECT_EQ(ps->rate_over_time_multiplier(), 12.0f);
        EXPECT_EQ(ps->shape_scale(), (Vec3{2, 4, 1.5f}));
        ASSERT_EQ(ps->bursts().size(), 1u);
        const engine::ParticleBurst expected{c.burst ? 0.0f : 0.5f, c.min_count, c.max_count};
        EXPECT_EQ(ps->bursts()[0], expected);
        p->UpdateParams();  // the shape multiplies again
        EXPECT_EQ(ps->shape_scale(), (Vec3{4, 8, 0.75f}));
    }
    // Nothing to tune without a particle system.
    GameObject::create("bare")->add_component<ParticleSystemParams>()->UpdateParams();
}

TEST_F(VisualHelpersTest, ScaleCurvesGrowAlongAnSCurveThenStop) {
    GameObject* o = GameObject::create("shadow");
    o->set_active(false);
    o->transform().set_local_scale({2, 2, 2});
    auto* proj = o->add_component<engine::Projector>();
    auto* sc = o->add_component<ScaleCurves>();
    o->set_active(true);
    EXPECT_EQ(o->transform().local_scale(), Vec3::zero());
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        run_frames(1, 0.25f);
        xs.push_back(o->transform().local_scale().x);
    }
    // 3t² − 2t³ at quarter seconds, times the start scale of 2; then it stays.
    const std::vector<float> expected = {0.3125f, 1.0f, 1.6875f, 2.0f, 2.0f, 2.0f};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(sc->canUpdate);
    EXPECT_NEAR(proj->orthographic_size(), 1.0f, 1e-6f);

    // Enabled again: a new run from nothing.
    o->set_active(false);
    o->set_active(true);
    EXPECT_EQ(o->transform().local_scale(), Vec3::zero());
    run_frames(2, 0.25f);
    EXPECT_NEAR(o->transform().local_scale().x, 1.0f, 1e-5f);
}

TEST_F(VisualHelpersTest, ScaleCurvesLoopAndFollowScaledTime) {
    GameObject* o = GameObject::create("pulse");
    o->set_active(false);
    auto* sc = o->add_component<ScaleCurves>();
    sc->IsLoop = true;
    sc->GraphIntensityMultiplier = 2;
    o->set_active(true);
    engine::clock().set_time_scale(0.5f);
    run_frames(4, 0.25f);  // half a second of game time
    EXPECT_NEAR(o->transform().local_scale().x, 1.0f, 1e-5f);
    run_frames(4, 0.25f);  // the end of the first run; the next frame starts again
    EXPECT_NEAR(o->transform().local_scale().x, 2.0f, 1e-5f);
    run_frames(2, 0.25f);
    EXPECT_NEAR(o->transform().local_scale().x, 0.3125f, 1e-5f);
    EXPECT_TRUE(sc->canUpdate);
}

TEST_F(VisualHelpersTest, GravityAndKeepingAcrossScenes) {
    GameObject::create("physics")->add_component<SSceneGravity>();
    EXPECT_EQ(engine::physics_settings().gravity, (Vec3{0, -18, 0}));

    engine::scenes().register_builder("a", [](engine::Scene&) {
        GameObject::create("music")->add_component<SKeepAcrossScenes>();
        GameObject* parent = GameObject::create("parent");
        GameObject::create("child", &parent->transform())->add_component<SKeepAcrossScenes>();
    });
    engine::scenes().register_builder("b", [](engine::Scene&) {});
    engine::log::Capture capture;
    engine::scenes().load("a");
    EXPECT_TRUE(capture.contains("child is not a top-level object"));
    engine::scenes().load("b");
    EXPECT_NE(engine::scenes().find("music"), nullptr);
    EXPECT_EQ(engine::scenes().find("child"), nullptr);
}

}  // namespace
