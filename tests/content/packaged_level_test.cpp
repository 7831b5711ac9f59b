// The packaged level booted through the world's level-load chain with the content's templates: the
// hallway fills with animals, the level has the views the game asks for, and the start timeline waits at
// the consent gate until consent is given.
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/null/manifest_clip_loader.h"
#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "content/templates/templates.h"
#include "dental/dental_office.h"
#include "dental/game_prefabs.h"
#include "dental/hallway.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/scene.h"
#include "framework/ids/id_system.h"
#include "presentation/audio/sfx.h"
#include "presentation/audio/sfx_template.h"
#include "presentation/camera/scamera.h"
#include "presentation/utils/cu.h"
#include "ui/play_window.h"
#include "world/level_authoring.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/scamera_view.h"
#include "world/system_wide_updates.h"
#include "world/timeline_update_system.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace {

using namespace Vesper::World;

class PackagedLevelTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::set_data_dir(_data.path());
        engine::package().set_dir(FANGWICK_TEST_PACKAGE_DIR);
        content::register_templates();
        register_sfx_template();
        engine::audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
            (std::filesystem::path(FANGWICK_TEST_PACKAGE_DIR) / "resources/Sounds/manifest.json").string()));
        WorldAuthoring::office_index() = -1;
        engine::scenes().register_builder("Game", [this](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::create("World");
            engine::GameObject* level = engine::GameObject::create("Level");
            world = root->add_component<WorldAuthoring>();
            world->level_transform = &level->transform();
            auto prefabs = std::make_shared<GamePrefabs>();
            for (const std::string& path : content::character_template_paths())
                prefabs->game_characters.push_back(path);
            prefabs->sfx = std::string(SFX_TEMPLATE_PATH);
            world->game_prefabs = prefabs;
            root->add_component<SystemWideUpdates>();
            engine::GameObject* rig = engine::GameObject::create("Rig");
            engine::GameObject* lens = engine::GameObject::create("MainCamera", &rig->transform());
            rig->add_component<SCamera>()->main_camera = lens->add_component<engine::Camera>();
            engine::GameObject::create("CameraView")->add_component<SCameraView>();
            engine::GameObject* ui = engine::GameObject::create("PlayWindow");
            auto* window = ui->add_component<PlayWindow>();
            engine::GameObject* gdpr = engine::GameObject::create("gdpr", &ui->transform());
            gdpr->set_active(false);
            window->gdpr = gdpr;
            world->play_window = window;
        });
    }

    testing_support::TempDir _data;
    WorldAuthoring* world = nullptr;
};

TEST_F(PackagedLevelTest, TheHallwayIntroWaitsForConsentThenOpensTheHallway) {
    engine::log::Capture capture;
    engine::scenes().load("Game");
    run_frames(60);
    const auto runtime = WorldSystem::runtime();
    ASSERT_NE(runtime, nullptr);
    EXPECT_TRUE(runtime->level_started);
    EXPECT_GE(runtime->game_characters.size(), 6u);
    EXPECT_NE(world->hallway.get(), nullptr);
    EXPECT_NE(world->office.get(), nullptr);
    EXPECT_NE(dynamic_cast<SCameraViewDataAuthoring*>(Vesper::IdSystem::get_by_name("cv_office_distant")), nullptr);
    EXPECT_FALSE(capture.contains("names no action"));
    EXPECT_FALSE(capture.contains("Empty prefab!"));
    for (const auto& line : capture.lines())
        if (line.level == engine::log::Level::Error) ADD_FAILURE() << line.text;

    ASSERT_TRUE(SFX::music_loop());
    EXPECT_TRUE(SFX::music_loop()->is_playing());
    ASSERT_NE(SFX::music_loop()->clip(), nullptr);
    EXPECT_EQ(SFX::music_loop()->clip()->name.rfind(SFX::HALLWAY_MUSIC, 0), 0u);

    EXPECT_TRUE(world->play_window->gdpr->active_self());
    EXPECT_FALSE(TimelineUpdateSystem::is_gate_open(CU::hash("gdpr")));
    EXPECT_EQ(runtime->state, GameState::HallwayStartTransition);

    const auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->set_gdpr_accepted(true);
    PlayerPrefsSystem::save_prefs(prefs);
    TimelineUpdateSystem::open_unique_gate(CU::hash("gdpr"));
    run_frames(2);
    EXPECT_EQ(runtime->state, GameState::Hallway);
}

}  // namespace
