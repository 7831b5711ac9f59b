#include "framework/boot/vesper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "framework/boot/boot_fixture.h"
#include "framework/commands/scall_patterns.h"
#include "framework/commands/scmd.h"
#include "framework/commands/scmdc.h"
#include "framework/core/smeta_base.h"
#include "framework/ids/xxhash.h"
#include "framework/registry/sfog.h"
#include "world/world_system.h"

using Vesper::SFog;
using Vesper::World::PlayerData;
using Holder = Vesper::Vesper;

namespace {

class VesperBootTest : public testing_support::BootTest {};

TEST_F(VesperBootTest, FirstRunStoresSessionOneBeforeAnyLevel) {
    Holder::init();
    EXPECT_TRUE(Holder::initialized());
    EXPECT_TRUE(Vesper::SCallPatterns::s_initialized());
    EXPECT_TRUE(Holder::vesper_db().is_read_only());
    EXPECT_TRUE(Holder::world_db().is_read_only());
    EXPECT_FALSE(Holder::state_db().is_read_only());
    for (const char* file : {"vesper", "game_world", "game_world_state"})
        EXPECT_TRUE(std::filesystem::exists(installed(file))) << file;

    EXPECT_EQ(stored_player().session_number, 1);
    EXPECT_EQ(Vesper::World::WorldSystem::get_player_data()->session_number, 1);
    EXPECT_FALSE(Vesper::World::WorldSystem::get_player_data()->dirty);

    // The session and the player's meta record are loaded and cached.
    std::shared_ptr<Vesper::VesperSession> cached;
    SFog::query(cached);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached, Holder::session());
    EXPECT_EQ(cached->player_id, PLAYER_META_ID);
    EXPECT_EQ(cached->world_id, Vesper::World::GameWorld::CONTEXT_ID);
    EXPECT_EQ(SFog::query_meta(PLAYER_META_ID)->name, "player one");
}

TEST_F(VesperBootTest, EveryProcessCountsOneSessionAndInitTwiceCountsOne) {
    package_state(
        R"([{"id": 1490509291, "json": {"level_index": 2, "last_loaded_level_id": 9, "session_number": 5}}])");
    Holder::init();
    Holder::init();
    EXPECT_EQ(stored_player().session_number, 6);
    EXPECT_EQ(stored_player().level_index, 2);
    EXPECT_EQ(stored_player().last_loaded_level_id, 9u);

    // A new process: the databases close, the registry empties, and the installed files are read.
    restart_process();
    EXPECT_FALSE(Holder::initialized());
    Holder::init();
    EXPECT_EQ(stored_player().session_number, 7);
}

TEST_F(VesperBootTest, TheSessionCountStopsAtItsLargestValue) {
    package_state(R"([{"id": 1490509291, "json": {"session_number": 2147483647}}])");
    Holder::init();
    EXPECT_EQ(stored_player().session_number, 2147483647);
}

TEST_F(VesperBootTest, TheHolderBootsWhenItsSceneStarts) {
    Holder* holder = engine::GameObject::create("Vesper")->add_component<Holder>();
    EXPECT_TRUE(Holder::initialized());
    EXPECT_EQ(Holder::i(), holder);
    engine::GameObject::create("Second")->add_component<Holder>();
    EXPECT_EQ(stored_player().session_number, 1);
}

TEST_F(VesperBootTest, ContextualCommandsNeedTheWorldsContextInTheSession) {
    int calls = 0;
    Holder::init();
    constexpr uint32_t probe = Vesper::XXHash::of("contextual_probe");
    Vesper::SCallPatterns::register_handler(Vesper::SContextSystem::c(probe, Vesper::World::GameWorld::CONTEXT_ID),
                                            Vesper::SCallPatterns::Void([&] { ++calls; }));
    Vesper::SCmd::go(Vesper::SContextSystem::c(probe));
    EXPECT_EQ(calls, 1);

    // Without a session row both ids are 0 and every contextual id is 0.
    restart_process();
    package_vesper("");
    std::filesystem::remove(installed("vesper"));
    Holder::init();
    EXPECT_EQ(Holder::session()->world_id, 0u);
    EXPECT_EQ(Holder::session()->player_id, 0u);
    engine::log::Capture capture;
    Vesper::SCmd::go(Vesper::scmdc::sync_world_with_user_prefs_c());
    EXPECT_TRUE(capture.contains("Interface not found for hash:, 0, void"));
}

TEST_F(VesperBootTest, ASessionAskedForBeforeTheBootIsNotKept) {
    engine::log::Capture capture;
    EXPECT_EQ(Holder::session()->world_id, 0u);
    EXPECT_EQ(capture.errors(), 1);
    Holder::init();
    EXPECT_EQ(Holder::session()->world_id, Vesper::World::GameWorld::CONTEXT_ID);
}

TEST_F(VesperBootTest, AMissingPackagedFileStopsTheBootAndTheNextInitBootsAgain) {
    const std::filesystem::path world = packaged("game_world");
    const std::filesystem::path kept = world.string() + ".kept";
    std::filesystem::rename(world, kept);
    engine::log::Capture capture;
    EXPECT_THROW(Holder::init(), Vesper::SDBError);
    EXPECT_TRUE(capture.contains("game_world"));
    EXPECT_FALSE(std::filesystem::exists(installed("game_world_state")));  // the state file comes later
    EXPECT_FALSE(Holder::initialized());
    EXPECT_FALSE(Holder::vesper_db().is_connected());

    std::filesystem::rename(kept, world);
    Holder::init();
    EXPECT_TRUE(Holder::initialized());
    EXPECT_TRUE(Holder::world_db().is_connected());
    EXPECT_TRUE(Holder::state_db().is_connected());
    EXPECT_EQ(stored_player().session_number, 1);
}

// Probes of the boot-step seam: each notes its name when it runs.
std::vector<std::string>& steps_run() {
    static std::vector<std::string> names;
    return names;
}
void first_step() {
    // The databases are open by the time a step runs.
    steps_run().push_back(Holder::state_db().is_connected() ? "first" : "first before the state file");
}
void second_step() { steps_run().push_back("second"); }
void late_step() { steps_run().push_back("late"); }

TEST_F(VesperBootTest, BootStepsRunOnceInTheOrderAddedAndALateOneAtOnce) {
    steps_run().clear();
    Holder::add_boot_step(&first_step);
    Holder::add_boot_step(&second_step);
    Holder::add_boot_step(&first_step);
    EXPECT_TRUE(steps_run().empty());
    Holder::init();
    Holder::init();
    EXPECT_EQ(steps_run(), (std::vector<std::string>{"first", "second"}));
    Holder::add_boot_step(&late_step);
    EXPECT_EQ(steps_run(), (std::vector<std::string>{"first", "second", "late"}));

    // A new process has only what is added again.
    restart_process();
    steps_run().clear();
    Holder::init();
    EXPECT_TRUE(steps_run().empty());
    EXPECT_EQ(stored_player().session_number, 2);
}

}  // namespace
