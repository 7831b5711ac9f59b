// The game scene's boot end to end: the level-load chain over a packaged level, its start timeline with
// the consent gate, the hallway set-up, and a restart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dental/dental_office.h"
#include "dental/game_prefabs.h"
#include "dental/hallway.h"
#include "dental/waiting_patient.h"
#include "engine/camera/camera.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "framework/boot/vesper.h"
#include "framework/commands/scmd.h"
#include "presentation/camera/scamera.h"
#include "presentation/utils/cu.h"
#include "ui/play_window.h"
#include "world/game_system.h"
#include "world/level_fixture.h"
#include "world/level_load_system.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/scamera_view.h"
#include "world/system_wide_updates.h"
#include "world/timeline_update_system.h"
#include "world/world_system.h"

using namespace Vesper::World;

namespace {

constexpr int PLACEMENTS = 7;
constexpr int KINDS = 5;

class BootSceneTest : public testing_support::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        auto prefabs = std::make_shared<GamePrefabs>();
        for (int k = 0; k < KINDS; ++k) {
            const std::string path = "Prefabs/Characters/Animal" + std::to_string(k) + "Side";
            engine::resources().register_template(path, [k] {
                auto animal = engine::GameObject::create_detached("Animal" + std::to_string(k) + "Side");
                animal->add_component<WaitingPatient>();
                return animal;
            });
            prefabs->game_characters.push_back(path);
        }
        GamePrefabs::set_instance(prefabs);
        engine::resources().register_template("Prefabs/Blocks/Hallway", [] {
            auto hall = engine::GameObject::create_detached("Hallway");
            auto* hallway = hall->add_component<Hallway>();
            for (int i = 0; i < PLACEMENTS; ++i) {
                engine::GameObject* spot = engine::GameObject::create("spot" + std::to_string(i), &hall->transform());
                spot->transform().set_local_position({static_cast<float>(i) * 3.0f, -1.0f, 0.0f});
                hallway->character_placements.push_back(&spot->transform());
            }
            return hall;
        });
        engine::resources().register_template("Prefabs/Blocks/DentalOffice", [] {
            auto office = engine::GameObject::create_detached("DentalOffice");
            office->add_component<DentalOffice>();
            return office;
        });
        const std::string blocks = "[" + block("hall", "Hallway", "Hallway", R"({"x": 0, "y": 0, "z": 0})") + "," +
                                   block("office", "DentalOffice", "", R"({"x": 40, "y": 0, "z": 0})") + "]";
        const std::string records = "[" + record(0, "prepare_level") + "," + record(0, "hide_ui") + "," +
                                    record(0.5f, "check_gdpr") + "," + record(0.5f, "gdpr", 1) + "," +
                                    record(0.5f, "start_game") + "]";
        package_levels(R"(["hallway"])",
                       level_row("hallway", region(R"({"x": 0, "y": 0, "z": 0})", false, false, blocks, records)));

        engine::scenes().register_builder("Game", [this](engine::Scene&) { build_scene(); });
    }

    // The scene as the game has it: the world with its level root, the rig, the current view, the play
    // window with its consent dialog, and the per-frame driver.
    void build_scene() {
        engine::GameObject* root = engine::GameObject::create("World");
        level = engine::GameObject::create("Level");
        world = root->add_component<WorldAuthoring>();
        world->level_transform = &level->transform();
        root->add_component<SystemWideUpdates>();
        rig = engine::GameObject::create("Rig");
        engine::GameObject* lens = engine::GameObject::create("MainCamera", &rig->transform());
        rig->add_component<SCamera>()->main_camera = lens->add_component<engine::Camera>();
        engine::GameObject::create("CameraView")->add_component<SCameraView>();
        engine::GameObject* ui = engine::GameObject::create("PlayWindow");
        auto* window = ui->add_component<PlayWindow>();
        engine::GameObject* gdpr = engine::GameObject::create("gdpr", &ui->transform());
        gdpr->set_active(false);
        window->gdpr = gdpr;
        world->play_window = window;
    }

    void boot() {
        engine::scenes().load("Game");
        run_frames(1);
    }
    static bool gate_open() { return TimelineUpdateSystem::is_gate_open(CU::hash("gdpr")); }
    bool consent_shown() const { return world->play_window->gdpr->active_self(); }
};

TEST_F(BootSceneTest, AFirstRunWaitsAtTheConsentGateWithTheDialogShown) {
    engine::log::Capture capture;
    boot();
    EXPECT_FALSE(capture.contains("Interface not found for hash:"));  // the preference sync reached its handler
    const auto runtime = WorldSystem::runtime();
    ASSERT_NE(runtime, nullptr);
    EXPECT_TRUE(runtime->level_started);
    EXPECT_FALSE(TimelineUpdateSystem::paused());
    EXPECT_TRUE(S::region_ready);
    EXPECT_EQ(S::scene_transform.get(), runtime->regions->current()->region_transform.get());
    EXPECT_EQ(stored_player().session_number, 1);
    EXPECT_EQ(WorldAuthoring::office_index, 0);  // an early session starts in the first office

    // The rig stands exactly where the rig computes for the start view.
    SCamera* camera = SCamera::i();
    camera->calculate_view(SCameraView::i()->transform(), SCameraView::i()->view_data.handles);
    EXPECT_NEAR(rig->transform().position().z, camera->ViewPosition().z, 1e-4f);
    EXPECT_NEAR(rig->transform().position().y, camera->ViewPosition().y, 1e-4f);

    run_frames(60);
    EXPECT_TRUE(consent_shown());
    EXPECT_FALSE(gate_open());
    EXPECT_EQ(runtime->state, GameState::HallwayStartTransition);

    // Accepting opens the gate; the timeline goes on to start the game.
    const auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->set_gdpr_accepted(true);
    PlayerPrefsSystem::save_prefs(prefs);
    TimelineUpdateSystem::open_unique_gate(CU::hash("gdpr"));
    run_frames(1);
    EXPECT_EQ(runtime->state, GameState::Hallway);
}

TEST_F(BootSceneTest, ASessionOfAnotherWorldMissesThePreferenceSyncAndSaysSo) {
    package_vesper(R"({"player_id": 77, "world_id": 0})");
    engine::log::Capture capture;
    boot();
    EXPECT_TRUE(WorldSystem::runtime()->level_started);
    EXPECT_EQ(capture.count("Interface not found for hash:, 0, void"), 1);
}

TEST_F(BootSceneTest, ConsentGivenBeforeOpensTheGateWithoutTheDialog) {
    Vesper::Vesper::init();
    const auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->set_gdpr_accepted(true);
    PlayerPrefsSystem::save_prefs(prefs);
    boot();
    run_frames(40);
    EXPECT_TRUE(gate_open());
    EXPECT_FALSE(consent_shown());
    EXPECT_EQ(WorldSystem::runtime()->state, GameState::Hallway);
}

TEST_F(BootSceneTest, TheFourthLaunchChoosesItsOfficeAtRandomFromItsOwnCount) {
    package_state(R"([{"id": 1490509291, "json": {"session_number": 3}}])");
    engine::log::Capture capture;
    boot();
    EXPECT_EQ(stored_player().session_number, 4);
    EXPECT_FALSE(S::early_session());
    EXPECT_FALSE(capture.contains("read before the state file was opened"));
    engine::Random fresh(1);
    EXPECT_EQ(WorldAuthoring::office_index, fresh.range(0, 4));

    // A reload in the same process keeps the choice.
    const int32_t chosen = WorldAuthoring::office_index;
    GameSystem::quit_tapped();
    run_frames(2);
    EXPECT_EQ(WorldAuthoring::office_index, chosen);
}

TEST_F(BootSceneTest, TheHallwayGetsEveryKindOnceBeforeAnyRepeats) {
    boot();
    const auto runtime = WorldSystem::runtime();
    ASSERT_EQ(runtime->game_characters.size(), static_cast<std::size_t>(PLACEMENTS));
    std::set<std::string> first_round;
    for (int i = 0; i < KINDS; ++i)
        first_round.insert(GameSystem::clean_name(runtime->game_characters[i]->game_object().name()));
    EXPECT_EQ(first_round.size(), static_cast<std::size_t>(KINDS));
    // Each animal stands on its placement, under the hallway.
    Hallway* hallway = world->hallway.get();
    ASSERT_NE(hallway, nullptr);
    for (int i = 0; i < PLACEMENTS; ++i) {
        const engine::Transform& animal = runtime->game_characters[i]->transform();
        EXPECT_EQ(animal.parent(), &hallway->transform());
        EXPECT_FLOAT_EQ(animal.position().x, hallway->character_placements[i]->position().x);
    }
    EXPECT_NE(world->office.get(), nullptr);
}

TEST_F(BootSceneTest, PauseStopsGameTimeAndQuittingReloadsAFreshWorld) {
    boot();
    const auto first = WorldSystem::runtime();
    WorldSystem::pause_game();
    EXPECT_TRUE(first->paused);
    EXPECT_EQ(engine::clock().time_scale(), 0.0f);
    WorldSystem::pause_game();
    EXPECT_FALSE(first->paused);
    EXPECT_EQ(engine::clock().time_scale(), 1.0f);

    run_frames(1);
    GameSystem::quit_tapped();
    EXPECT_TRUE(first->destroyed);
    run_frames(2);
    const auto second = WorldSystem::runtime();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->level_started);
    EXPECT_EQ(stored_player().session_number, 1);  // a reload is not a new session
    EXPECT_EQ(second->game_characters.size(), static_cast<std::size_t>(PLACEMENTS));
}

TEST_F(BootSceneTest, LoadLevelRebuildsInTheSameSceneAndTheCommandStaysForReloads) {
    boot();
    const auto first = WorldSystem::runtime();
    auto command = std::make_shared<Vesper::SLevelLoadCommand>();
    command->source = Vesper::LevelLoadSource::Specific;
    command->specific_level_id = CU::hash("hallway");
    WorldSystem::load_level(command);
    const auto second = WorldSystem::runtime();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->destroyed);
    EXPECT_TRUE(second->level_started);
    EXPECT_EQ(second->level_id, CU::hash("hallway"));
    EXPECT_EQ(level->transform().child_count(), 1);  // the old regions are gone
    EXPECT_EQ(LevelLoadSystem::level_load_command(), command);
}

TEST_F(BootSceneTest, TheRestartActionReloadsTheSceneFromATimeline) {
    boot();
    const auto first = WorldSystem::runtime();
    Vesper::SCmd::go(CU::hash("restart"), Vesper::STimelineRecord{});
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(TimelineUpdateSystem::array().count, 0);
    run_frames(2);
    const auto second = WorldSystem::runtime();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->level_started);
}

}  // namespace
