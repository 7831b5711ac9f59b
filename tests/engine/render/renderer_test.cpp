#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class RendererTest : public testing_support::EngineTest {};

TEST_F(RendererTest, OwnMaterialIsCopiedOnceOnFirstAccessAndLeavesTheSharedOneAlone) {
    auto asset = std::make_shared<Material>("Tooth");
    asset->set_color(Color(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    auto* ra = a->add_component<SpriteRenderer>();
    auto* rb = b->add_component<SpriteRenderer>();
    ra->set_shared_material(asset);
    rb->set_shared_material(asset);

    std::shared_ptr<Material> own = ra->material();
    ASSERT_NE(own, asset);
    EXPECT_EQ(own->name(), "Tooth (Instance)");
    EXPECT_EQ(own->color(), asset->color());
    own->set_color("_EmissionColor", Color(1, 0, 0, 1));
    own->enable_keyword("_EMISSION");

    EXPECT_EQ(ra->material(), own);  // the same instance every time
    EXPECT_EQ(ra->shared_material(), own);
    EXPECT_FALSE(asset->has_color(Material::property_id("_EmissionColor")));
    EXPECT_FALSE(asset->is_keyword_enabled("_EMISSION"));
    EXPECT_EQ(rb->shared_material(), asset);

    // Assigning the own instance back keeps it; a new shared material replaces it.
    ra->set_material(own);
    EXPECT_TRUE(ra->owns_material());
    auto uv = std::make_shared<Material>("ToothUV");
    ra->set_shared_material(uv);
    EXPECT_FALSE(ra->owns_material());
    EXPECT_NE(ra->material(), uv);
    EXPECT_EQ(ra->material()->name(), "ToothUV (Instance)");
}

TEST_F(RendererTest, ACopiedRendererMakesItsOwnInstanceInsteadOfSharingTheOriginals) {
    auto original = GameObject::create_detached("tool");
    auto* r = original->add_component<SpriteRenderer>();
    r->set_shared_material(std::make_shared<Material>("Shine"));
    std::shared_ptr<Material> template_instance = r->material();
    template_instance->set_float("_ShineLocation", 1.0f);

    GameObject* copy = instantiate(*original);
    auto* rc = copy->get_component<SpriteRenderer>();
    EXPECT_EQ(rc->shared_material(), template_instance);
    EXPECT_FALSE(rc->owns_material());
    std::shared_ptr<Material> copy_instance = rc->material();
    ASSERT_NE(copy_instance, template_instance);
    copy_instance->set_float("_ShineLocation", 2.5f);
    EXPECT_EQ(template_instance->get_float("_ShineLocation"), 1.0f);
    EXPECT_EQ(copy_instance->get_float("_ShineLocation"), 2.5f);
}

TEST_F(RendererTest, EverySlotOfAMeshRendererGetsItsOwnInstance) {
    GameObject* o = GameObject::create("mesh");
    auto* m = o->add_component<MeshRenderer>();
    auto first = std::make_shared<Material>("A");
    auto second = std::make_shared<Material>("B");
    m->set_shared_materials({first, second});
    auto own = m->materials();
    ASSERT_EQ(own.size(), 2u);
    for (auto& mat : own) mat->set_color(mat->color().with_alpha(0.25f));
    EXPECT_EQ(first->color().a, 1.0f);
    EXPECT_EQ(second->color().a, 1.0f);
    EXPECT_EQ(m->materials()[1]->color().a, 0.25f);
    // A renderer without any material still hands out a usable one.
    auto* empty = GameObject::create("empty")->add_component<SpriteRenderer>();
    EXPECT_EQ(empty->material()->color(), Color::white());
}

TEST_F(RendererTest, MaterialPropertiesAreSharedIdsWithFallbacks) {
    const int emission = Material::property_id("_EmissionColor");
    EXPECT_EQ(Material::property_id("_EmissionColor"), emission);
    EXPECT_NE(Material::property_id("_ShineLocation"), emission);
    EXPECT_EQ(Material::property_name(emission), "_EmissionColor");
    Material m;
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(m.get_color(emission), Color::clear());
    EXPECT_EQ(m.get_float("_ShineLocation"), 0.0f);
    m.set_color(Color(0, 0, 1, 1));
    EXPECT_EQ(m.get_color(Material::main_color_id()), Color(0, 0, 1, 1));
    m.enable_keyword("_EMISSION");
    m.enable_keyword("_EMISSION");
    EXPECT_EQ(m.keywords().size(), 1u);
    m.disable_keyword("_EMISSION");
    EXPECT_FALSE(m.is_keyword_enabled("_EMISSION"));
}

TEST_F(RendererTest, SortingLayersByNameWithDefaultFirst) {
    EXPECT_EQ(SortingLayers::id_of("Default"), 0);
    const int player = SortingLayers::add("Player");
    const int front = SortingLayers::add("Front");
    EXPECT_EQ(SortingLayers::add("Player"), player);
    EXPECT_GT(SortingLayers::order_of(front), SortingLayers::order_of(player));
    EXPECT_GT(SortingLayers::order_of(player), SortingLayers::order_of(0));

    auto* r = GameObject::create("s")->add_component<SpriteRenderer>();
    r->set_sorting_layer_name("Player");
    EXPECT_EQ(r->sorting_layer_id(), player);
    EXPECT_EQ(r->sorting_layer_name(), "Player");
    log::Capture capture;
    r->set_sorting_layer_name("NoSuchLayer");
    EXPECT_EQ(r->sorting_layer_id(), SortingLayers::DEFAULT_ID);
    EXPECT_TRUE(capture.contains("NoSuchLayer"));
}

}  // namespace
