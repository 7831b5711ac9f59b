// The trails: a line as long as the way come (capped), drawn behind the object in its own space, and a
// particle trail whose systems start and stop emitting together.
#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "presentation/visual/line_trail.h"
#include "presentation/visual/particle_trail.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class TrailsTest : public testing_support::GameTest {};

TEST_F(TrailsTest, LineRunsBehindTheObjectAsFarAsItCameCappedAtMaxLength) {
    GameObject* object = GameObject::create("Trail");
    object->transform().set_position({1.0f, 1.0f, 0.0f});
    // Turned, so a line drawn in world space or along +forward would show.
    object->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    auto* line = object->add_component<engine::LineRenderer>();
    auto* trail = object->add_component<LineTrail>();
    trail->line_renderer = line;
    trail->max_length = 5.0f;
    run_frames(1);  // starts at (1, 1, 0)

    struct Case {
        Vec3 position;
        float length;
    };
    for (const Case& c :
         {Case{{4.0f, 5.0f, 0.0f}, 5.0f}, Case{{1.0f, 3.0f, 0.0f}, 2.0f}, Case{{20.0f, 1.0f, 0.0f}, 5.0f}}) {
        SCOPED_TRACE(c.length);
        object->transform().set_position(c.position);
        run_frames(1);
        ASSERT_EQ(line->position_count(), 2);
        EXPECT_FALSE(line->use_world_space());
        const Vec3 tail = line->get_position(0);
        EXPECT_NEAR(tail.x, 0.0f, 1e-5f);
        EXPECT_NEAR(tail.y, 0.0f, 1e-5f);
        EXPECT_NEAR(tail.z, -c.length, 1e-4f);
        EXPECT_EQ(line->get_position(1), Vec3{});
    }

    trail->set_start_point();
    run_frames(1);
    EXPECT_NEAR(line->get_position(0).z, 0.0f, 1e-5f);
}

TEST_F(TrailsTest, ParticleTrailSwitchesEveryEmitterAndSkipsMissingOnes) {
    GameObject* object = GameObject::create("Sparks");
    auto* trail = object->add_component<ParticleTrail>();
    std::vector<engine::ParticleSystem*> systems;
    for (const char* name : {"A", "B"}) {
        auto* system = GameObject::create(name, &object->transform())->add_component<engine::ParticleSystem>();
        system->set_play_on_awake(false);
        systems.push_back(system);
        trail->particle_systems.push_back(system);
    }
    trail->particle_systems.emplace_back();  // an emitter that is gone
    trail->enable_emission(true);
    for (auto* system : systems) EXPECT_TRUE(system->is_playing());
    trail->enable_emission(false);
    for (auto* system : systems) EXPECT_FALSE(system->is_playing());
}

}  // namespace
