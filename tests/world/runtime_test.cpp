#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "framework/registry/sfog.h"
#include "world/delayed_call_update_system.h"
#include "world/s.h"
#include "world/timeline_update_system.h"
#include "world/world_fixture.h"

using namespace Vesper::World;

namespace {

class RuntimeTest : public testing_support::WorldTest {};

TEST_F(RuntimeTest, RecordIsCreatedOnlyOnRequestAndSharedWhileItsLevelLives) {
    EXPECT_EQ(WorldSystem::runtime(), nullptr);
    const auto runtime = WorldSystem::get_runtime(true);
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->world.get(), world);
    EXPECT_EQ(runtime->level.get(), &level->transform());
    EXPECT_EQ(runtime->state, GameState::HallwayStartTransition);
    EXPECT_EQ(S::bin_transform.get(), &bin->transform());
    EXPECT_EQ(WorldSystem::runtime(), runtime);
    EXPECT_EQ(S::world(), world);
    EXPECT_EQ(S::region(), nullptr);

    // Once its level node is gone (a scene reload) the registered record is ignored.
    engine::destroy_immediate(level);
    EXPECT_EQ(WorldSystem::runtime(), nullptr);
    EXPECT_TRUE(Vesper::SFog::has(RuntimeData::ID));
}

TEST_F(RuntimeTest, ClearWorldTearsDownEverything) {
    const auto runtime = live_runtime();
    engine::GameObject::create("junk", &bin->transform());
    engine::GameObject::create("junk2", &bin->transform());
    S::region_ready = true;
    S::arg_hash = 5;
    S::pretty_print = true;
    DelayedCallUpdateSystem::schedule_delayed_call(1.0f, [] {});
    TimelineUpdateSystem::set_paused(true);

    WorldSystem::clear_world();
    EXPECT_TRUE(runtime->destroyed);
    EXPECT_FALSE(Vesper::SFog::has(RuntimeData::ID));
    EXPECT_EQ(WorldSystem::runtime(), nullptr);
    EXPECT_FALSE(S::region_ready);
    EXPECT_EQ(S::arg_hash, 0u);
    EXPECT_TRUE(S::pretty_print);
    EXPECT_FALSE(S::bin_transform);
    EXPECT_EQ(DelayedCallUpdateSystem::objects().count, 0);
    EXPECT_FALSE(TimelineUpdateSystem::paused());
    run_frames(1);
    EXPECT_EQ(bin->transform().child_count(), 0);

    // With no record and no bin it still clears.
    WorldSystem::clear_world();
    EXPECT_NE(WorldSystem::get_runtime(true), runtime);
}

TEST_F(RuntimeTest, SceneWithoutAWorldHasNoRecord) {
    engine::destroy_immediate(&world->game_object());
    EXPECT_EQ(WorldSystem::get_runtime(true), nullptr);
    EXPECT_FALSE(Vesper::SFog::has(RuntimeData::ID));
}

TEST_F(RuntimeTest, ClearWorldSurvivesABinChildThatFreesItsSibling) {
    struct FreesSiblingOnDisable : engine::Component {
        engine::Ref<engine::GameObject> sibling;
        void on_disable() override { engine::destroy_immediate(sibling.get()); }
    };
    live_runtime();
    engine::GameObject* first = engine::GameObject::create("first", &bin->transform());
    engine::GameObject* second = engine::GameObject::create("second", &bin->transform());
    first->add_component<FreesSiblingOnDisable>()->sibling = second;
    WorldSystem::clear_world();
    run_frames(1);
    EXPECT_EQ(bin->transform().child_count(), 0);
}

}  // namespace
