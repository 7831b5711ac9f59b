// The hallway's scene objects: waiting animals, the door, the surgery chair, keeping the screen awake,
// and the prefab catalogue.
#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.h"
#include "dental/auto_lock_behaviour.h"
#include "dental/dental_office.h"
#include "dental/game_prefabs.h"
#include "dental/hallway.h"
#include "dental/waiting_patient.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class HallwayObjects : public testing_support::GameTest {};

TEST_F(HallwayObjects, DoorShowsExactlyOneState) {
    GameObject* root = GameObject::create("Hallway");
    auto* hallway = root->add_component<Hallway>();
    GameObject* closed = GameObject::create("DoorClosed", &root->transform());
    GameObject* open = GameObject::create("DoorOpen", &root->transform());
    hallway->door_closed = closed;
    hallway->door_open = open;
    for (bool value : {true, false, true}) {
        hallway->open_door(value);
        EXPECT_EQ(open->active_self(), value);
        EXPECT_EQ(closed->active_self(), !value);
    }
    // A hallway without door objects is left alone.
    hallway->door_open.reset();
    hallway->door_closed.reset();
    hallway->open_door(true);
}

TEST_F(HallwayObjects, OfficeResetPutsTheChairAtItsStartPlacement) {
    GameObject* root = GameObject::create("DentalOffice");
    auto* office = root->add_component<DentalOffice>();
    GameObject* chair = GameObject::create("Chair", &root->transform());
    GameObject* start = GameObject::create("ChairStartPlacement", &root->transform());
    start->transform().set_local_position({1.0f, -2.0f, 0.5f});
    start->transform().set_local_euler_angles({0.0f, 0.0f, 30.0f});
    start->transform().set_local_scale({1.2f, 1.2f, 1.0f});
    chair->transform().set_local_position({9.0f, 9.0f, 9.0f});
    chair->transform().set_local_scale({2.0f, 2.0f, 2.0f});
    office->chair = &chair->transform();
    office->chair_start_placement = &start->transform();
    office->reset();
    const Vec3 p = chair->transform().local_position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_FLOAT_EQ(p.z, 0.5f);
    EXPECT_NEAR(chair->transform().local_euler_angles().z, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(chair->transform().local_scale().x, 1.2f);
}

TEST_F(HallwayObjects, WaitingAnimalSwitchesAllPartsAndRestartsItsAnimatorLater) {
    const int player = engine::SortingLayers::add("Player");
    const int front = engine::SortingLayers::add("Front");
    GameObject* root = GameObject::create("FoxGirlSide(Clone)");
    auto* animal = root->add_component<WaitingPatient>();
    EXPECT_EQ(WaitingPatient::PLAYER_LAYER(), player);
    EXPECT_EQ(WaitingPatient::FRONT_LAYER(), front);
    for (const char* name : {"Body", "Head", "Tail"}) {
        auto* sprite = GameObject::create(name, &root->transform())->add_component<engine::SpriteRenderer>();
        animal->sprite_meshes.emplace_back(sprite);
    }
    animal->set_layer(front);
    for (auto& part : animal->sprite_meshes) EXPECT_EQ(part->sorting_layer_id(), front);

    auto* animator = root->add_component<engine::Animator>();
    animal->animator = animator;
    animal->enable_animator(0.1f);
    EXPECT_FALSE(animator->enabled());
    run_frames(3);  // 0.05 s
    EXPECT_FALSE(animator->enabled());
    run_frames(5);
    EXPECT_TRUE(animator->enabled());
}

TEST_F(HallwayObjects, AnimatorRestartOfAGoneAnimalDoesNothing) {
    GameObject* root = GameObject::create("ZebraBoySide(Clone)");
    auto* animal = root->add_component<WaitingPatient>();
    animal->animator = root->add_component<engine::Animator>();
    animal->enable_animator(0.1f);
    engine::destroy(root);
    run_frames(10);
    EXPECT_EQ(engine::scenes().active().root_count(), 0);
}

TEST_F(HallwayObjects, ScreenStaysAwakeUntilAMinuteWithoutTouches) {
    GameObject* root = GameObject::create("AutoLock");
    auto* lock = root->add_component<AutoLockBehaviour>();
    EXPECT_TRUE(engine::platform().keep_screen_awake());
    EXPECT_EQ(AutoLockBehaviour::i(), lock);
    run_frames(59 * 60);
    EXPECT_TRUE(engine::platform().keep_screen_awake());
    EXPECT_NEAR(lock->inactivity_time(), 59.0f, 0.05f);
    run_frames(70);
    EXPECT_FALSE(engine::platform().keep_screen_awake());
    EXPECT_FALSE(lock->sleep_disabled());
    lock->reset_auto_lock();  // the next touch
    EXPECT_TRUE(engine::platform().keep_screen_awake());
    EXPECT_NEAR(lock->inactivity_time(), 0.0f, 1e-6f);
    root->set_active(false);
    EXPECT_FALSE(engine::platform().keep_screen_awake());
}

TEST_F(HallwayObjects, PrefabCatalogueSkipsEntriesWithoutTheirComponent) {
    engine::resources().register_template("Prefabs/Characters/TestSide", [] {
        auto root = GameObject::create_detached("TestSide");
        root->add_component<WaitingPatient>()->prefab_name = "TestSide";
        return root;
    });
    engine::resources().register_template("Prefabs/Characters/Plain",
                                          [] { return GameObject::create_detached("Plain"); });
    GamePrefabs prefabs;
    prefabs.game_characters = {"Prefabs/Characters/TestSide", "Prefabs/Characters/Missing", "Prefabs/Characters/Plain",
                               "Prefabs/Characters/TestSide"};
    engine::log::Capture capture;
    const auto characters = prefabs.characters();
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0]->prefab_name, "TestSide");
    EXPECT_EQ(characters[0], characters[1]);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("Prefabs/Characters/Missing"));
    EXPECT_TRUE(capture.contains("Prefabs/Characters/Plain"));
}

TEST_F(HallwayObjects, PrefabCatalogueReadsItsRecord) {
    GamePrefabs prefabs;
    ASSERT_TRUE(engine::record_from_json(
        R"({"sfx": "Prefabs/SFX", "game_characters": ["Prefabs/Characters/FoxGirlSide"], "stone_effect": "x"})",
        prefabs));
    EXPECT_EQ(prefabs.sfx, "Prefabs/SFX");
    EXPECT_EQ(prefabs.stone_effect, "x");
    ASSERT_EQ(prefabs.game_characters.size(), 1u);
    EXPECT_TRUE(prefabs.offices.empty());
}

}  // namespace
