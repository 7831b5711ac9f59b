// The content's templates: every waiting animal with its rig, collider, animations and its patient, and
// the two level blocks, as the game copies them into a scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "content/templates/character_parts.h"
#include "content/templates/content_layers.h"
#include "content/templates/templates.h"
#include "dental/dental_office.h"
#include "dental/game_prefabs.h"
#include "dental/hallway.h"
#include "dental/patient.h"
#include "dental/waiting_patient.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"

namespace {

using engine::GameObject;

class ContentTemplates : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content::register_templates();
    }
};

TEST_F(ContentTemplates, EveryAnimalIsItsOwnRigWithItsPatient) {
    const int player = engine::SortingLayers::id_of("Player");
    std::set<std::string> sprites;
    int kind = 0;
    for (const std::string& path : content::character_template_paths()) {
        SCOPED_TRACE(path);
        const GameObject* side = engine::resources().load_template(path);
        ASSERT_NE(side, nullptr);
        const std::string name = content::animal_name(kind / 2, kind % 2 == 1);
        EXPECT_EQ(side->name(), name + "Side");
        const auto* animal = side->get_component<WaitingPatient>();
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->prefab_name, name + "Side");
        EXPECT_EQ(side->layer(), content::PATIENT_LAYER);
        ASSERT_NE(side->get_component<engine::BoxCollider2D>(), nullptr);

        for (const char* part : {"Body", "Head", "Head/Ears", "Tail", "Legs/LegFront", "Legs/LegBack"})
            EXPECT_NE(side->transform().find(part), nullptr) << part;
        const std::string kind_name(content::ANIMAL_KINDS[static_cast<size_t>(kind / 2)]);
        EXPECT_EQ(side->transform().find("Neck") != nullptr, kind_name == "Giraffe");
        EXPECT_EQ(side->transform().find("Head/Trunk") != nullptr, kind_name == "Elephant");
        EXPECT_EQ(side->transform().find("Body/Stripes") != nullptr, kind_name == "Zebra");

        std::vector<engine::SpriteRenderer*> renderers;
        side->get_components_in_children(renderers, true);
        EXPECT_EQ(renderers.size(), animal->sprite_meshes.size());
        for (const auto& part : animal->sprite_meshes) {
            ASSERT_TRUE(part);
            EXPECT_EQ(part->sorting_layer_id(), player);
            EXPECT_TRUE(sprites.insert(part->sprite()).second) << "sprite shared: " << part->sprite();
        }

        ASSERT_TRUE(animal->animator);
        EXPECT_TRUE(animal->animator->has_state("Base Layer.Idle"));
        EXPECT_TRUE(animal->animator->has_state("Base Layer.Walking"));

        ASSERT_TRUE(animal->patient_prefab);
        EXPECT_EQ(animal->patient_prefab->prefab_name, name + "Patient");
        EXPECT_EQ(&animal->patient_prefab->game_object(),
                  engine::resources().load_template(std::string(content::PATIENTS_FOLDER) + "/" + name + "Patient"));
        ++kind;
    }
    EXPECT_EQ(kind, 16);
}

TEST_F(ContentTemplates, GirlsAreDrawnSmallerThanBoysOfTheirKind) {
    for (int kind = 0; kind < 8; ++kind) {
        const auto boy = content::character_bounds(kind, false);
        const auto girl = content::character_bounds(kind, true);
        EXPECT_NEAR(girl.size.y, boy.size.y * 0.95f, 1e-4f) << kind;
        EXPECT_GT(boy.size.x, 0.5f);
        EXPECT_GT(boy.size.y, 1.5f);
    }
    // The giraffe is the tallest animal.
    for (int kind = 1; kind < 8; ++kind)
        EXPECT_GT(content::character_bounds(0, false).size.y, content::character_bounds(kind, false).size.y);
}

TEST_F(ContentTemplates, ACopiedAnimalIsTappableAndKeepsItsParts) {
    const GameObject* side = engine::resources().load_template("Prefabs/Characters/FoxGirlSide");
    ASSERT_NE(side, nullptr);
    GameObject* copy = engine::instantiate(*side);
    copy->transform().set_position({10.0f, -3.0f, 0.0f});
    auto* animal = copy->get_component<WaitingPatient>();
    // References inside the copy point into the copy; the patient stays the template.
    EXPECT_EQ(&animal->animator->game_object(), copy);
    for (const auto& part : animal->sprite_meshes) EXPECT_TRUE(part->transform().is_child_of(copy->transform()));
    EXPECT_EQ(animal->patient_prefab.get(), side->get_component<WaitingPatient>()->patient_prefab.get());

    const uint32_t mask = 1u << content::PATIENT_LAYER;
    const auto bounds = content::character_bounds(1, true);
    const auto hit = engine::Physics2D::overlap_point({10.0f + bounds.center_x, -3.0f + bounds.size.y * 0.5f}, mask);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->game_object(), copy);
    EXPECT_EQ(engine::Physics2D::overlap_point({10.0f, -3.0f + bounds.size.y + 0.1f}, mask), nullptr);
    EXPECT_EQ(engine::Physics2D::overlap_point({10.0f, -3.0f + bounds.size.y * 0.5f}, 1u), nullptr);

    copy->get_component<engine::Animator>()->play("Base Layer.Walking", -1, 0.5f);
    EXPECT_EQ(copy->get_component<engine::Animator>()->current_state(), "Base Layer.Walking");
    EXPECT_NEAR(copy->transform().find("Legs/LegFront")->local_euler_angles().z, 20.0f, 1e-3f);
    // Drawn facing right, it walks left to the door: the walk mirrors it, and idling faces it right again.
    EXPECT_FLOAT_EQ(copy->transform().local_scale().x, -1.0f);
    copy->get_component<engine::Animator>()->play("Base Layer.Idle", -1, 0.0f);
    EXPECT_FLOAT_EQ(copy->transform().local_scale().x, 1.0f);
}

TEST_F(ContentTemplates, HallwayBlockHasItsDoorAndSpots) {
    const GameObject* block = engine::resources().load_template(content::HALLWAY_BLOCK_PATH);
    ASSERT_NE(block, nullptr);
    GameObject* copy = engine::instantiate(*block);
    auto* hallway = copy->get_component<Hallway>();
    ASSERT_NE(hallway, nullptr);
    EXPECT_EQ(hallway->prefab_name, "Hallway");
    ASSERT_GE(hallway->character_placements.size(), 6u);
    float last_x = -1e9f;
    for (const auto& spot : hallway->character_placements) {
        ASSERT_TRUE(spot);
        EXPECT_TRUE(spot->is_child_of(copy->transform()));
        EXPECT_GT(spot->position().x, last_x);
        last_x = spot->position().x;
    }
    ASSERT_TRUE(hallway->door_open && hallway->door_closed);
    EXPECT_TRUE(hallway->door_closed->active_in_hierarchy());
    EXPECT_FALSE(hallway->door_open->active_in_hierarchy());
    hallway->open_door(true);
    EXPECT_TRUE(hallway->door_open->active_in_hierarchy());
    EXPECT_FALSE(block->get_component<Hallway>()->door_open->active_self());  // the template is untouched
}

TEST_F(ContentTemplates, OfficeBlockResetsItsChair) {
    const GameObject* block = engine::resources().load_template(content::OFFICE_BLOCK_PATH);
    ASSERT_NE(block, nullptr);
    GameObject* copy = engine::instantiate(*block);
    auto* office = copy->get_component<DentalOffice>();
    ASSERT_NE(office, nullptr);
    ASSERT_TRUE(office->chair && office->start_placement && office->treat_placement &&
                office->hare_girl_treat_placement && office->chair_start_placement && office->chair_treat_placement);
    EXPECT_TRUE(office->chair->is_child_of(copy->transform()));
    office->chair->set_local_position(office->chair_treat_placement->local_position());
    office->chair->set_local_scale(office->chair_treat_placement->local_scale());
    office->reset();
    EXPECT_FLOAT_EQ(office->chair->local_position().y, office->chair_start_placement->local_position().y);
    EXPECT_FLOAT_EQ(office->chair->local_scale().x, 1.0f);
}

TEST_F(ContentTemplates, PrefabCatalogueOfTheContentFindsEveryAnimalInOrder) {
    GamePrefabs prefabs;
    for (const std::string& path : content::character_template_paths()) prefabs.game_characters.push_back(path);
    prefabs.offices = {std::string(content::OFFICE_BLOCK_PATH)};
    const auto characters = prefabs.characters();
    ASSERT_EQ(characters.size(), 16u);
    EXPECT_EQ(characters.front()->prefab_name, "GiraffeBoySide");
    EXPECT_EQ(characters[3]->prefab_name, "FoxGirlSide");
    EXPECT_EQ(characters.back()->prefab_name, "MonkeyGirlSide");
    ASSERT_EQ(prefabs.office_templates().size(), 1u);
}

}  // namespace
