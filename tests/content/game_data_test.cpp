// The packaged tuning and template catalogue assets: every value the game reads is there, and every
// template they name is registered with the component the game expects of it.
#include <gtest/gtest.h>

#include <set>

#include "common/game_fixture.h"
#include "content/scenes/game_content.h"
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "dental/waiting_patient.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/resources/package.h"
#include "engine/resources/resources.h"
#include "framework/effects/seffect.h"
#include "presentation/audio/sfx_component.h"
#include "presentation/utils/cu.h"

namespace {

class GameDataTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::package().set_dir(FANGWICK_TEST_PACKAGE_DIR);
        content::register_game_content();
    }
};

TEST_F(GameDataTest, GameParamsAssetGivesTheCameraSizesAndToothColours) {
    const auto params = engine::resources().load_data_asset<GameParams>("GameParams");
    ASSERT_TRUE(params);
    EXPECT_FLOAT_EQ(params->default_projection_size, 6.71f);
    EXPECT_FLOAT_EQ(params->treatment_projection_size, 5.0f);
    // The three tooth colours are set in the asset (the code leaves them black).
    for (const engine::Color& c :
         {params->yellow_tooth_color, params->yellow_lighter_tooth_color, params->grey_tooth_color})
        EXPECT_NE(c, engine::Color()) << c.r << " " << c.g << " " << c.b;
}

TEST_F(GameDataTest, GamePrefabsNamesSixteenDistinctWaitingAnimals) {
    engine::log::Capture log;
    const GamePrefabs* prefabs = GamePrefabs::i();
    ASSERT_NE(prefabs, nullptr);
    const std::vector<const WaitingPatient*> characters = prefabs->characters();
    EXPECT_EQ(characters.size(), 16u);
    std::set<const WaitingPatient*> distinct(characters.begin(), characters.end());
    EXPECT_EQ(distinct.size(), 16u);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(GameDataTest, EffectsAndSoundObjectNamedByGamePrefabsAreRegisteredTemplates) {
    const GamePrefabs* prefabs = GamePrefabs::i();
    ASSERT_NE(prefabs, nullptr);
    for (const std::string& path :
         {prefabs->victory_confetti_effect, prefabs->victory_confetti_big_effect, prefabs->stone_effect}) {
        SCOPED_TRACE(path);
        const engine::GameObject* effect_template = GamePrefabs::load(path);
        ASSERT_NE(effect_template, nullptr);
        const auto* effect = effect_template->get_component<Vesper::SEffect>();
        ASSERT_NE(effect, nullptr);
        // Pooled under its own key, and back in its pool after a lifetime of its own.
        EXPECT_EQ(effect->prefab_id, CU::hash(path));
        EXPECT_GT(effect->destroy_in_seconds, 0.0f);
        EXPECT_GT(effect->populate_count, 0);
        std::vector<engine::ParticleSystem*> systems;
        effect_template->get_components_in_children(systems, true);
        ASSERT_FALSE(systems.empty());
        for (const engine::ParticleSystem* system : systems) {
            EXPECT_FALSE(system->looping());
            EXPECT_FALSE(system->bursts().empty());
            EXPECT_LE(system->start_lifetime().max, effect->destroy_in_seconds);
        }
    }
    const engine::GameObject* sound = GamePrefabs::load(prefabs->sfx);
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->get_component<SFXComponent>(), nullptr);
}

}  // namespace
