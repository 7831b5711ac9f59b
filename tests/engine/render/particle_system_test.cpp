#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    ParticleSystem* make(bool looping) {
        auto* ps = GameObject::create("fx")->add_component<ParticleSystem>();
        ps->set_duration(1.0f);
        ps->set_looping(looping);
        ps->set_start_lifetime(10.0f);
        ps->set_rate_over_time_multiplier(4.0f);
        ps->set_bursts({{0.0f, 3, 3}, {0.5f, 2, 2}});
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsAreCountedOncePerCycle) {
    ParticleSystem* ps = make(true);
    EXPECT_TRUE(ps->is_playing());  // plays when enabled
    run_frames(8, 0.25f);           // two cycles: 2 × (4 by rate + 3 + 2 by bursts)
    EXPECT_EQ(ps->emitted_count(), 18);
    EXPECT_EQ(ps->particle_count(), 18);
    EXPECT_TRUE(ps->is_playing());
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndParticlesDie) {
    ParticleSystem* ps = make(false);
    ps->set_start_lifetime(1.5f);
    run_frames(6, 0.25f);
    EXPECT_FALSE(ps->is_playing());
    EXPECT_EQ(ps->emitted_count(), 9);
    EXPECT_GT(ps->particle_count(), 0);
    run_frames(8, 0.25f);
    EXPECT_EQ(ps->particle_count(), 0);
    ps->play();  // a new cycle starts the count again
    run_frames(1, 0.25f);
    EXPECT_EQ(ps->emitted_count(), 4);
}

TEST_F(ParticleSystemTest, BurstCountsStayInTheirInclusiveRange) {
    auto* ps = GameObject::create("fx")->add_component<ParticleSystem>();
    ps->set_rate_over_time_multiplier(0.0f);
    ps->set_bursts({{0.0f, 5, 7}});
    bool saw_min = false, saw_max = false;
    for (int i = 0; i < 60; ++i) {
        ps->stop();
        ps->play();
        run_frames(1, 0.1f);
        ASSERT_GE(ps->emitted_count(), 5);
        ASSERT_LE(ps->emitted_count(), 7);
        saw_min |= ps->emitted_count() == 5;
        saw_max |= ps->emitted_count() == 7;
    }
    EXPECT_TRUE(saw_min && saw_max);
}

}  // namespace
