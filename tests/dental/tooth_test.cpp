#include "dental/tooth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "dental/consts.h"
#include "dental/game_prefabs.h"
#include "dental/surgery_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/package.h"
#include "engine/scene/scene.h"

using dental_test::SurgeryTest;
using engine::Color;

namespace {

class ToothTest : public SurgeryTest {
protected:
    void SetUp() override {
        SurgeryTest::SetUp();
        patient->reset();
        run_frames(1);  // the operations advance by the clock's frame time
    }
    static Color color_of(const engine::Ref<engine::SpriteRenderer>& sprite) { return sprite->color(); }
};

TEST_F(ToothTest, InitFindsTheLayersAndHidesEveryDisease) {
    Tooth& t = tooth(1);
    EXPECT_EQ(t.game_object().name(), "Tooth01");
    for (const auto* layer :
         {t.stone.get(), t.cavities.get(), t.cavities_prep(), t.dirt.get(), t.bacteria.get(), t.gel_goo.get()}) {
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->active_self()) << layer->name();
    }
    EXPECT_EQ(t.cavities_prep_sprite_renderer->color(), Color::white());
    EXPECT_EQ(t.default_gel_goo_scale, engine::Vec3(0.8f, 0.6f, 1.0f));
    EXPECT_EQ(t.gel_goo->transform().local_scale(), engine::Vec3::zero());
    ASSERT_TRUE(t.braces_link);
    EXPECT_FALSE(t.braces_link->active_self());

    // A bare tooth: every layer field stays empty, and its operations still work on what it has.
    engine::GameObject* bare = engine::GameObject::create("Bare");
    bare->add_component<engine::SpriteRenderer>();
    Tooth* plain = bare->add_component<Tooth>();
    plain->init();
    EXPECT_FALSE(plain->stone || plain->cavities || plain->dirt || plain->braces_link);
    EXPECT_EQ(plain->cavities_prep(), nullptr);
    EXPECT_FLOAT_EQ(plain->treat_stone(0.4f), 1.0f);
    plain->highlight(true);
    EXPECT_GT(plain->drill_cavities(0.4f), 0.0f);
}

TEST_F(ToothTest, StoneProgressFollowsItsAlphaAndNeverGoesBelowTheFloor) {
    Tooth& t = tooth(2);
    t.stone->set_active(true);
    // Authored at 0.7: the first contact already counts for the alpha already gone.
    t.stone_sprite_renderer->set_color({1, 1, 1, 0.7f});
    const float first = t.treat_stone(0.4f);
    EXPECT_NEAR(first, 1.0f - (0.7f - 0.4f / 60.0f - 0.25f) / 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(t.tool_progress, first);

    Tooth& opaque = tooth(3);
    opaque.stone->set_active(true);
    int frames = 0;
    while (opaque.stone->active_self() && frames < 1000) {
        opaque.treat_stone(0.4f);
        ++frames;
    }
    // 0.75 of alpha at 0.4 per second: 1.875 s of contact, 113 frames at 60 Hz.
    EXPECT_EQ(frames, 113);
    EXPECT_FLOAT_EQ(opaque.stone_sprite_renderer->color().a, 0.25f);
    EXPECT_FLOAT_EQ(opaque.tool_progress, 1.0f);
}

TEST_F(ToothTest, EachTreatmentMovesItsLayerTowardsItsEndLook) {
    Tooth& t = tooth(4);
    t.should_be_rinsed = t.should_be_gelled = true;
    for (int i = 0; i < 300; ++i) {
        t.drill_cavities(0.4f);
        t.treat_cavities_prep(1.6f);
        t.treat_brush(1.0f);
        t.treat_antiseptic(1.0f);
        t.rinse(0.5f);
        t.gel(0.5f);
    }
    EXPECT_EQ(t.cavities_sprite_renderer->color(), Color::black());
    EXPECT_EQ(t.cavities_prep_sprite_renderer->color(), Color::white());
    EXPECT_EQ(t.dirt_sprite_renderer->color(), Color::clear());
    EXPECT_EQ(t.bacteria_sprite_renderer->color(), Color::clear());
    EXPECT_EQ(t.sprite_renderer->color(), dental_test::YELLOW_LIGHTER);
    EXPECT_EQ(t.gel_goo->transform().local_scale(), t.default_gel_goo_scale);
    EXPECT_FALSE(t.should_be_rinsed);
    EXPECT_FALSE(t.should_be_gelled);
    EXPECT_FLOAT_EQ(t.gel_progress, 1.0f);

    // Half-way values are the interpolation at the progress reached.
    Tooth& half = tooth(5);
    for (int i = 0; i < 30; ++i) half.treat_brush(1.0f);
    EXPECT_NEAR(half.dirt_progress, 0.5f, 1e-4f);
    EXPECT_NEAR(half.dirt_sprite_renderer->color().a, 0.45f, 1e-4f);
}

TEST_F(ToothTest, UltravioletCuresTheGelWhereThereIsOneElseTheFilling) {
    // The gel layer was never shown, but the lamp still works on it and on the tooth colour.
    Tooth& gelled = tooth(6);
    for (int i = 0; i < 60; ++i) gelled.treat_ultraviolet(0.5f);
    EXPECT_NEAR(gelled.uv_progress, 0.5f, 1e-4f);
    EXPECT_NEAR(gelled.gel_goo_prep_sprite_renderer->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(gelled.sprite_renderer->color().b, (dental_test::YELLOW_LIGHTER.b + 1.0f) / 2.0f, 1e-4f);
    EXPECT_TRUE(gelled.cavities_sprite_renderer->enabled());

    Tooth& filled = tooth(7);
    engine::destroy_immediate(filled.gel_goo.get());
    filled.treat_ultraviolet(0.5f);
    EXPECT_FALSE(filled.cavities_sprite_renderer->enabled());
    EXPECT_LT(filled.cavities_prep_sprite_renderer->color().a, 1.0f);
}

TEST_F(ToothTest, ForcepsLoosenUntilDoneWithoutTouchingToolProgress) {
    Tooth& t = tooth(8);
    t.should_be_forcepsed = true;
    int frames = 0;
    while (t.should_be_forcepsed && frames < 1000) {
        t.forceps(1.5f);
        ++frames;
    }
    EXPECT_NEAR(frames, 40, 1);  // 1 s at 1.5 per second, give or take the rounding of the steps
    EXPECT_FLOAT_EQ(t.forceps_progress, 1.0f);
    EXPECT_FLOAT_EQ(t.tool_progress, 0.0f);
}

TEST_F(ToothTest, HighlightPulsesTheGlowUntilSwitchedOff) {
    Tooth& t = tooth(1);
    engine::GameObject* glow = t.transform().find("Glow") ? &t.transform().find("Glow")->game_object() : nullptr;
    ASSERT_NE(glow, nullptr);
    auto* sprite = glow->get_component<engine::SpriteRenderer>();
    t.highlight(true);
    EXPECT_TRUE(glow->active_self());
    run_seconds(0.25f);
    const float mid = sprite->color().a;
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 1.0f);
    run_seconds(10.0f);  // still pulsing: a ping-pong without end
    EXPECT_TRUE(engine::tweens().is_tweening(glow));
    t.highlight(false);
    EXPECT_FALSE(glow->active_self());
    EXPECT_FALSE(engine::tweens().is_tweening(glow));
}

TEST_F(ToothTest, UvViewSwitchesTheMaterialAndAMissingOneIsReportedOnce) {
    testing_support::TempDir package;
    engine::package().set_dir(package.path());
    const auto dir = package.path() / "resources" / "Materials";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ToothUV.json") << R"({"texture": "uv"})";
    GamePrefabs::i()->uv_tooth_mat = "Materials/ToothUV";
    GamePrefabs::i()->normal_tooth_mat = "Materials/Missing";
    Tooth& t = tooth(1);
    t.enable_uv_view(true);
    ASSERT_TRUE(t.sprite_renderer->shared_material());
    EXPECT_EQ(t.sprite_renderer->shared_material()->name(), "ToothUV");

    engine::log::Capture log;
    t.enable_uv_view(false);
    tooth(2).enable_uv_view(false);
    EXPECT_EQ(t.sprite_renderer->shared_material()->name(), "ToothUV");
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.text.find("Materials/Missing") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ToothTest, AVeneerIsMadeOnceIntoTheNextSlotOfTheHolder) {
    DentalTool& holder = *tool("Veneer");
    tooth(3).make_veneer(holder);
    tooth(5).make_veneer(holder);
    tooth(5).make_veneer(holder);
    ASSERT_EQ(holder.veneers.size(), 2u);
    engine::GameObject* veneer = tooth(5).veneer.get();
    ASSERT_NE(veneer, nullptr);
    EXPECT_EQ(veneer->transform().parent(), holder.visual->transform().child(1));
    EXPECT_EQ(veneer->transform().position(), holder.visual->transform().child(1)->position());
    EXPECT_TRUE(veneer->children().empty());
    EXPECT_EQ(veneer->layer(), Consts::TOOL_LAYER_ID());
    DentalTool* piece = holder.veneers[1].get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(&piece->game_object(), veneer);
    EXPECT_EQ(piece->tool_type, DentalToolType::Veneer);
    EXPECT_TRUE(piece->applied_at_move && piece->activated);
    auto* sprite = veneer->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sorting_layer_name(), "Tools");
    EXPECT_EQ(sprite->sorting_order(), 5);

    // After an extraction the tooth comes back as an empty place, and installing fills it.
    tooth(5).game_object().set_active(false);
    tooth(5).highlight_veneer();
    EXPECT_TRUE(tooth(5).game_object().active_self());
    EXPECT_FALSE(tooth(5).sprite_renderer->enabled());
    tooth(5).install_veneer();
    EXPECT_TRUE(tooth(5).sprite_renderer->enabled());
    EXPECT_FLOAT_EQ(tooth(5).tool_progress, 1.0f);
}

TEST_F(ToothTest, ABraceStaysOnItsToothOnceAndLinksBracedNeighbours) {
    treatment->patient = patient;
    DentalTool& first = *tool("Braces");
    // The brace stays as a plain sprite: its tool component goes at the end of the frame.
    engine::GameObject& brace = first.game_object();
    engine::SpriteRenderer& sprite = *first.sprite_renderer;
    tooth(4).install_braces(first);
    run_frames(1);
    EXPECT_TRUE(tooth(4).brace_installed);
    EXPECT_EQ(brace.transform().parent(), &tooth(4).transform());
    EXPECT_EQ(brace.transform().local_position(), engine::Vec3::zero());
    EXPECT_EQ(sprite.sorting_layer_name(), "Player");
    EXPECT_EQ(sprite.sorting_order(), 18);
    EXPECT_EQ(brace.get_component<DentalTool>(), nullptr);

    engine::GameObject* second = engine::GameObject::create("Brace2");
    auto* piece = second->add_component<DentalTool>();
    tooth(4).install_braces(*piece);
    EXPECT_EQ(second->transform().parent(), nullptr);
    EXPECT_NE(second->get_component<DentalTool>(), nullptr);
    EXPECT_FALSE(tooth(4).braces_link->active_self());

    tooth(5).install_braces(*piece);
    EXPECT_TRUE(tooth(4).braces_link->active_self());
    EXPECT_FALSE(tooth(5).braces_link->active_self());
}

}  // namespace
