// The draw list a frame gives a backend and what its JSON dump says of it: particles sort by the
// sorting layer and order of their renderer like sprites, a shining material adds a shine item right
// over its sprite, and the dump lists each drawn thing once, in screen pixels from the top-left.
#include "engine/render/draw_list_builder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/engine_fixture.h"
#include "engine/camera/camera.h"
#include "engine/render/draw_list_json.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace {

using engine::DrawItem;
using engine::GameObject;
using Json = nlohmann::json;

constexpr const char* INDEX = R"({
  "pages": [{"file": "atlas_1.qoi", "size": [256, 256]}],
  "sprites": {"Room/wall": {"page": 1, "rect": [0, 0, 200, 100]},
              "Tools/brush": {"page": 1, "rect": [0, 100, 50, 100]}}})";

class DrawListBuilderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(catalogue.load_text(INDEX, "/art", "test"));
        engine::SortingLayers::add("Background");
        engine::SortingLayers::add("Front");
        // 72 pixels a world unit on the 1280 x 720 screen, the world's origin at its centre.
        GameObject* eye = GameObject::create("Camera");
        eye->transform().set_position({0.0f, 0.0f, -10.0f});
        auto* camera = eye->add_component<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographic_size(5.0f);
        camera->set_tagged_main(true);
    }

    static engine::SpriteRenderer* sprite(const char* name, const char* layer, int order) {
        auto* renderer = GameObject::create(name)->add_component<engine::SpriteRenderer>();
        renderer->set_sprite(name);
        renderer->set_sorting_layer_name(layer);
        renderer->set_sorting_order(order);
        return renderer;
    }

    static engine::ParticleSystem* particles(const char* name, int count) {
        auto* system = GameObject::create(name)->add_component<engine::ParticleSystem>();
        system->set_rate_over_time_multiplier(0.0f);
        system->set_start_size(0.5f);
        system->emit(count);
        return system;
    }

    Json dump() { return Json::parse(engine::draw_list_json(engine::DrawListBuilder(catalogue).build())); }

    engine::SpriteCatalogue catalogue;
};

TEST_F(DrawListBuilderTest, ParticlesSortByTheirRenderersLayerAndOrderLikeSprites) {
    sprite("Room/wall", "Background", 0);
    sprite("Tools/brush", "Front", 3);
    auto* confetti = particles("Confetti", 2)->game_object().add_component<engine::ParticleSystemRenderer>();
    confetti->set_sorting_layer_name("Front");
    confetti->set_sorting_order(4);
    particles("Smoke", 1);  // no renderer: the Default layer, under everything here

    const Json items = dump()["items"];
    ASSERT_EQ(items.size(), 5u);
    const std::pair<const char*, const char*> expected[] = {{"particle", "Default"},
                                                            {"sprite", "Background"},
                                                            {"sprite", "Front"},
                                                            {"particle", "Front"},
                                                            {"particle", "Front"}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]["kind"], expected[i].first) << i;
        EXPECT_EQ(items[i]["layer"], expected[i].second) << i;
    }
    EXPECT_EQ(items[3]["order"], 4);
    EXPECT_EQ(items[3]["sprite"], "");
    // Half a unit a side: 36 pixels.
    EXPECT_EQ(items[3]["rect"][2], 36.0);
}

TEST_F(DrawListBuilderTest, AShiningMaterialAddsAShineOverItsSpriteUntilItsKeywordGoes) {
    engine::SpriteRenderer* brush = sprite("Tools/brush", "Front", 1);
    sprite("Room/wall", "Background", 0);
    std::shared_ptr<engine::Material> material = brush->material();
    material->set_float(engine::Material::SHINE_LOCATION, 0.7f);
    material->enable_keyword(engine::Material::SHINE_KEYWORD);

    engine::DrawListBuilder builder(catalogue);
    const engine::DrawList& list = builder.build();
    ASSERT_EQ(list.items.size(), 3u);
    const DrawItem& tool = list.items[1];
    const DrawItem& shine = list.items[2];
    EXPECT_EQ(tool.kind, DrawItem::Kind::Quad);
    EXPECT_EQ(shine.kind, DrawItem::Kind::Shine);
    EXPECT_EQ(shine.source, DrawItem::Source::Shine);
    EXPECT_FLOAT_EQ(shine.shine, 0.7f);
    EXPECT_EQ(shine.sprite, "Tools/brush");
    EXPECT_EQ(shine.page, tool.page);
    EXPECT_EQ(shine.uv, tool.uv);
    EXPECT_EQ(shine.corners, tool.corners);
    EXPECT_EQ(shine.key, tool.key);
    EXPECT_FALSE(shine.continues);

    // The location stays in the material after the highlight; the keyword is what draws it.
    material->disable_keyword(engine::Material::SHINE_KEYWORD);
    EXPECT_EQ(builder.build().items.size(), 2u);
}

TEST_F(DrawListBuilderTest, TheDumpListsEachDrawnThingOnceInScreenPixelsFromTheTopLeft) {
    // A sprite the catalogue lacks is drawn flat: nine patches of one rounded shape, one item in the dump.
    engine::SpriteRenderer* missing = sprite("Tools/mirror", "Front", 2);
    missing->transform().set_position({1.0f, 2.0f, 0.0f});
    missing->set_color({1.0f, 1.0f, 1.0f, 0.5f});
    const Json list = dump();
    EXPECT_EQ(list["screen"], Json::parse("[1280, 720]"));
    ASSERT_EQ(list["items"].size(), 1u);
    // 100 pixels at 100 a unit is one unit, 72 screen pixels, centred 72 right of and 144 above the middle.
    const Json expected = Json::parse(R"({"kind": "sprite", "sprite": "Tools/mirror", "layer": "Front",
        "order": 2, "rect": [676.0, 180.0, 72.0, 72.0], "alpha": 0.502})");
    EXPECT_EQ(list["items"][0], expected);
}

}  // namespace
