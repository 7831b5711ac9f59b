#include "world/game_context.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/test_contexts.h"
#include "dental/consts.h"
#include "dental/game_prefabs.h"
#include "engine/physics/layers.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"
#include "framework/boot/vesper.h"
#include "framework/commands/scall_patterns.h"
#include "framework/core/sserializable.h"
#include "framework/effects/purifier.h"
#include "framework/ids/id_system.h"
#include "framework/level/slevel_load_command.h"
#include "framework/registry/sfog.h"
#include "presentation/audio/sfx.h"
#include "world/delayed_call_update_system.h"
#include "world/level_load_system.h"
#include "world/player_data.h"
#include "world/s.h"
#include "world/timeline_update_system.h"
#include "world/world_authoring.h"

namespace {

using namespace Vesper::World;
using Vesper::SCallPatterns;
using Vesper::SFog;

constexpr uint32_t COMMAND = 4242;
constexpr uint32_t GATE = 77;

// Changes the state of every static system of the framework and the game.
void dirty_everything() {
    WorldAuthoring::office_index() = 3;
    WorldAuthoring::treated_count() = 7;
    SCallPatterns::register_handler(COMMAND, SCallPatterns::Void([] {}));
    SFog::add(PlayerData::ID, std::make_shared<PlayerData>());
    auto* record = engine::GameObject::create("Named")->add_component<Vesper::SSerializable>();
    record->id = 12;
    Vesper::IdSystem::add(*record);
    S::region_ready() = true;
    S::arg_hash() = 5;
    S::paused() = true;
    DelayedCallUpdateSystem::schedule_delayed_call(10.0f, [] {});
    TimelineUpdateSystem::add_gate(GATE, {});
    LevelLoadSystem::level_load_command() = std::make_shared<Vesper::SLevelLoadCommand>();
    Vesper::Purifier::disabled() = true;
    GamePrefabs::set_instance(std::make_shared<GamePrefabs>());
    engine::physics_layers().set_name(4, "Tool");
    EXPECT_EQ(Consts::TOOL_LAYER_ID(), 4);
    engine::tweens().value({}, 0.0f, 1.0f, 5.0f);
}

TEST(GameContextTest, AFreshPairAfterADirtyOneIsPristine) {
    std::optional<testing_support::TestContexts> contexts(std::in_place);
    dirty_everything();
    contexts.reset();
    EXPECT_FALSE(GameContext::exists());
    EXPECT_FALSE(Vesper::FrameworkContext::exists());

    contexts.emplace();
    EXPECT_EQ(WorldAuthoring::office_index(), -1);
    EXPECT_EQ(WorldAuthoring::treated_count(), 0);
    EXPECT_FALSE(SCallPatterns::s_initialized());
    EXPECT_FALSE(SCallPatterns::i_void().contains(COMMAND));
    EXPECT_FALSE(SFog::has(PlayerData::ID));
    EXPECT_TRUE(Vesper::IdSystem::ids().empty());
    EXPECT_FALSE(S::region_ready());
    EXPECT_EQ(S::arg_hash(), 0u);
    EXPECT_FALSE(S::paused());
    EXPECT_TRUE(S::pretty_print());
    EXPECT_EQ(DelayedCallUpdateSystem::objects().count, 0);
    EXPECT_TRUE(TimelineUpdateSystem::gate_dict().empty());
    EXPECT_EQ(LevelLoadSystem::level_load_command(), nullptr);
    EXPECT_FALSE(Vesper::Purifier::disabled());
    EXPECT_EQ(Consts::TOOL_LAYER_ID(), -1);
    EXPECT_FALSE(SFX::music_loop());
    EXPECT_FALSE(Vesper::Vesper::initialized());
    EXPECT_EQ(engine::tweens().running_count(), 0);
}

TEST(GameContextTest, SceneObjectsGoBeforeTheGameStateTheirHooksUse) {
    struct UsesTheGame : engine::Component {
        bool* saw_the_game = nullptr;
        void on_destroy() override { *saw_the_game = GameContext::exists() && S::bin_transform().get() == nullptr; }
    };
    bool saw_the_game = false;
    {
        testing_support::TestContexts contexts;
        engine::GameObject::create("hook")->add_component<UsesTheGame>()->saw_the_game = &saw_the_game;
    }
    EXPECT_TRUE(saw_the_game);
}

}  // namespace
