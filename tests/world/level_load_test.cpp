#include "world/level_load_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "framework/boot/vesper.h"
#include "framework/ids/id_system.h"
#include "presentation/utils/cu.h"
#include "world/level_fixture.h"
#include "world/level_limits.h"
#include "world/runtime_data.h"
#include "world/timeline_update_system.h"
#include "world/world_system.h"

using namespace Vesper::World;
using Holder = Vesper::Vesper;
using Vesper::LevelLoadSource;
using Vesper::SLevelLoadCommand;

namespace {

class LevelLoadTest : public testing_support::LevelTest {
protected:
    static std::shared_ptr<SLevelLoadCommand> command(LevelLoadSource source, uint32_t specific = 0) {
        auto c = std::make_shared<SLevelLoadCommand>();
        c->source = source;
        c->specific_level_id = specific;
        return c;
    }
    std::shared_ptr<RuntimeData> load() {
        LevelLoadSystem::load_from_command(nullptr, false);
        return WorldSystem::runtime();
    }
};

TEST_F(LevelLoadTest, TheCommandAndThePlayersProgressPickTheLevel) {
    package_levels(R"(["a", "b", "c"])",
                   level_row("a", region()) + "," + level_row("b", region()) + "," + level_row("c", region()));
    Holder::init();
    const uint32_t a = CU::hash("a"), b = CU::hash("b"), c = CU::hash("c");
    struct Case {
        LevelLoadSource source;
        int32_t level_index;
        uint32_t last_loaded;
        uint32_t expected;
    };
    const Case cases[] = {
        {LevelLoadSource::NextLevel, 0, 0, a},      {LevelLoadSource::NextLevel, 3, 0, c},
        {LevelLoadSource::NextLevel, -1, 0, c},     {LevelLoadSource::NextLevelGroup, 1, 0, b},
        {LevelLoadSource::LastLoaded, 0, b, b},     {LevelLoadSource::LastLoadedGroup, 0, b, b},
        {LevelLoadSource::Server, 0, b, 0},         {LevelLoadSource::Specific, 0, 0, 77},
        {static_cast<LevelLoadSource>(9), 0, b, 0},
    };
    for (const Case& k : cases) {
        const auto player = WorldSystem::get_player_data();
        player->level_index = k.level_index;
        player->last_loaded_level_id = k.last_loaded;
        LevelLoadSystem::level_load_command() = command(k.source, 77);
        EXPECT_EQ(LevelLoadSystem::get_level_id_from_command(), k.expected) << static_cast<int>(k.source);
    }
    LevelLoadSystem::level_load_command().reset();
    LevelLoadSystem::get_level_id_from_command();
    ASSERT_NE(LevelLoadSystem::level_load_command(), nullptr);
    EXPECT_EQ(LevelLoadSystem::level_load_command()->source, LevelLoadSource::NextLevelGroup);
}

TEST_F(LevelLoadTest, RegionsAreBuiltSkippedHiddenAndPlaced) {
    // [outer-disabled, inner-disabled at x 10, enabled at x 20, enabled]
    package_levels(R"(["a"])", level_row("a", region(R"({"x": 1, "y": 0, "z": 0})", true) + "," +
                                                  region(R"({"x": 10, "y": 0, "z": 0})", false, true) + "," +
                                                  region(R"({"x": 20, "y": 0, "z": 0})") + "," + region()));
    Holder::init();
    LevelLoadSystem::level_load_command() = command(LevelLoadSource::NextLevel);
    const auto runtime = load();
    ASSERT_NE(runtime, nullptr);
    ASSERT_EQ(level->transform().child_count(), 3);
    EXPECT_EQ(level->transform().child(0)->game_object().name(), "Region0");
    EXPECT_EQ(level->transform().child(2)->game_object().name(), "Region2");
    ASSERT_EQ(runtime->regions->count(), 2);
    LevelRegionRuntimeData* current = runtime->regions->current();
    EXPECT_EQ(current->region_index, 2);
    EXPECT_EQ(current->region_transform.get(), level->transform().child(1));
    EXPECT_FALSE(level->transform().child(0)->game_object().active_self());
    EXPECT_TRUE(level->transform().child(1)->game_object().active_self());
    EXPECT_FALSE(level->transform().child(2)->game_object().active_self());
    EXPECT_FLOAT_EQ(current->region_transform->position().x, 20.0f);
    EXPECT_FLOAT_EQ(current->data.camera_view.position.x, 20.0f);
    EXPECT_FLOAT_EQ(current->data.camera_view.position.y, 5.0f);
    EXPECT_FLOAT_EQ(current->data.camera_view.position.z, -10.0f);
    EXPECT_EQ(runtime->regions->previous(), nullptr);
    EXPECT_FALSE(runtime->regions->is_final());

    EXPECT_EQ(runtime->level_id, CU::hash("a"));
    EXPECT_EQ(runtime->level_index, 0);
    EXPECT_EQ(stored_player().last_loaded_level_id, CU::hash("a"));
}

TEST_F(LevelLoadTest, BlocksCameraViewsAndTimelinesOfARegion) {
    const std::string blocks = "[" + block("door", "Block", "", R"({"x": 3, "y": 1, "z": 0})") + "," +
                               block("knob", "Block", "Knob", R"({"x": 4, "y": 2, "z": 0})", R"("door")") + "," +
                               block("ghost", "NoSuchBlock", "Ghost", R"({"x": 0, "y": 0, "z": 0})") + "]";
    const std::string views =
        R"([{"id": "cv_office_distant", "parent_id": 0, "prefabName": "SCameraViewDataAuthoring", "name": "cv_office_distant",)"
        R"( "data": {"camera_view": {"position": {"x": 40, "y": 0, "z": 0}, "tween_type": 4}}}])";
    const std::string records = "[" + record(0, "print") + "," + record(1, "gdpr", 1) + "," +
                                record(1, "victory", 2, R"("loop")") + "," + record(2, "no_such_action") + "]";
    package_levels(R"(["a"])",
                   level_row("a", region(R"({"x": 0, "y": 0, "z": 0})", false, false, blocks, records, views)));
    Holder::init();
    // Something left under the level root from before goes.
    engine::GameObject::create("leftover", &level->transform());
    engine::log::Capture capture;
    const auto runtime = load();
    EXPECT_EQ(level->transform().find("leftover"), nullptr);
    EXPECT_TRUE(capture.contains("Empty prefab! NoSuchBlock"));
    EXPECT_TRUE(capture.contains("Timeline start of Region0: record 3 at 2.000000 s names no action"));
    EXPECT_EQ(capture.errors(), 2);

    engine::Transform* region = runtime->regions->current()->region_transform.get();
    engine::Transform* door = region->find("Block");
    ASSERT_NE(door, nullptr);  // an empty name keeps the template's name, without "(Clone)"
    engine::Transform* knob = door->find("Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->position().x, 4.0f);
    EXPECT_FLOAT_EQ(knob->position().y, 2.0f);
    EXPECT_EQ(Vesper::IdSystem::get_by_id(CU::hash("knob"))->parent_id, CU::hash("door"));

    auto* view = Vesper::IdSystem::get_by_name("cv_office_distant");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->prefab_name, "SCameraViewDataAuthoring");
    EXPECT_EQ(runtime->regions->current()->camera_views.size(), 1u);

    EXPECT_EQ(TimelineUpdateSystem::array().count, 1);
    EXPECT_TRUE(TimelineUpdateSystem::gate_dict().contains(CU::hash("gdpr")));
    EXPECT_FALSE(TimelineUpdateSystem::is_gate_open(CU::hash("gdpr")));
    EXPECT_TRUE(TimelineUpdateSystem::array().array()[0].item->label_dict.contains(CU::hash("loop")));
}

TEST_F(LevelLoadTest, EachKindOfBrokenItemIsLoggedOnceWithItsCount) {
    std::string blocks = "[";
    for (int i = 0; i < 40; ++i)
        blocks += block("ghost" + std::to_string(i), "NoSuchBlock", "", R"({"x": 0, "y": 0, "z": 0})") + ",";
    blocks += block("other", "OtherMissingBlock", "", R"({"x": 0, "y": 0, "z": 0})") + "]";
    package_levels(R"(["a"])", level_row("a", region(R"({"x": 0, "y": 0, "z": 0})", false, false, blocks)));
    Holder::init();
    engine::log::Capture capture;
    load();
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_EQ(capture.count("Empty prefab! NoSuchBlock (no template Prefabs/Blocks/NoSuchBlock) (41 times)"), 1);
}

TEST_F(LevelLoadTest, UnreadableLevelsAreNamedAndFallBackToTheFirstLevel) {
    std::string many_regions, long_timeline = "[";
    for (size_t i = 0; i <= LevelLimits::MAX_REGIONS; ++i) many_regions += (i ? "," : "") + region();
    for (size_t i = 0; i <= LevelLimits::MAX_TIMELINE_RECORDS; ++i)
        long_timeline += (i ? "," : "") + record(0, "print");
    long_timeline += "]";
    const std::string huge_name(LevelLimits::MAX_RECORD_BYTES, 'x');
    const std::string huge_block = "[" + block("big", "Block", huge_name, R"({"x": 0, "y": 0, "z": 0})") + "]";
    write_table("game_world", "data",
                R"([{"id": "SLevelIdList", "json": {"items": ["a", "broken", "wide", "long", "huge"]}}])");
    write_table("game_world", "levels",
                "[" + level_row("a", region()) + R"(, {"id": "broken", "json": "{\"id\": 1, \"regions\": ["})" + "," +
                    level_row("wide", many_regions) + "," +
                    level_row("long", region(R"({"x": 0, "y": 0, "z": 0})", false, false, "[]", long_timeline)) + "," +
                    level_row("huge", region(R"({"x": 0, "y": 0, "z": 0})", false, false, huge_block)) + "]");
    build("game_world");
    Holder::init();
    struct Case {
        std::shared_ptr<SLevelLoadCommand> command;
        const char* logged;
    };
    const Case cases[] = {
        {command(LevelLoadSource::Specific, CU::hash("broken")), "is not valid JSON"},
        {command(LevelLoadSource::Specific, CU::hash("wide")), "is refused: regions: 65 regions, more than 64"},
        {command(LevelLoadSource::Specific, CU::hash("long")),
         "is refused: regions[0].timelines[0]: 2049 timeline records, more than 2048"},
        {command(LevelLoadSource::Specific, CU::hash("huge")), "bytes, more than 2097152"},
        {command(LevelLoadSource::Specific, 12345), "Level 12345 has no record in table levels"},
        {command(LevelLoadSource::Server), "Level 0 has no record"},
    };
    for (const Case& c : cases) {
        LevelLoadSystem::level_load_command() = c.command;
        engine::log::Capture capture;
        const auto runtime = load();
        EXPECT_TRUE(capture.contains(c.logged)) << c.logged;
        EXPECT_TRUE(capture.contains("Loading the first level"));
        ASSERT_NE(runtime, nullptr);
        EXPECT_EQ(runtime->level_id, CU::hash("a"));
        EXPECT_EQ(runtime->regions->count(), 1);
    }
}

TEST_F(LevelLoadTest, ClearingTheLevelSurvivesAChildThatFreesItsSibling) {
    struct FreesSiblingOnTeardown : engine::Component {
        engine::Ref<engine::GameObject> sibling;
        void on_destroy() override { engine::destroy_immediate(sibling.get()); }
    };
    engine::GameObject* first = engine::GameObject::create("first", &level->transform());
    engine::GameObject* second = engine::GameObject::create("second", &level->transform());
    first->add_component<FreesSiblingOnTeardown>()->sibling = second;
    const engine::Ref<engine::GameObject> kept_root = level;
    LevelLoadSystem::clear_scene(world, &level->transform());
    EXPECT_TRUE(kept_root);
    EXPECT_EQ(level->transform().child_count(), 0);
}

TEST_F(LevelLoadTest, ClearingTheLevelDestroysWhatIsUnderItWhenItRuns) {
    // One child's teardown moves a sibling out of the level and adds a new one; another's frees the level.
    struct Rearranges : engine::Component {
        engine::Ref<engine::GameObject> moved;
        engine::Ref<engine::Transform> level;
        void on_destroy() override {
            moved->transform().set_parent(nullptr);
            engine::GameObject::create("late", level.get());
        }
    };
    struct FreesTheLevel : engine::Component {
        engine::Ref<engine::GameObject> level;
        bool level_there_after = false;
        void on_destroy() override {
            engine::destroy_immediate(level.get());
            level_there_after = static_cast<bool>(level);
        }
    };
    engine::GameObject* first = engine::GameObject::create("first", &level->transform());
    engine::GameObject* moved = engine::GameObject::create("moved", &level->transform());
    auto* rearranges = first->add_component<Rearranges>();
    rearranges->moved = moved;
    rearranges->level = &level->transform();
    const engine::Ref<engine::GameObject> kept_moved = moved;
    LevelLoadSystem::clear_scene(world, &level->transform());
    EXPECT_TRUE(kept_moved);
    EXPECT_EQ(level->transform().child_count(), 0);  // "late" too

    engine::GameObject* freer = engine::GameObject::create("freer", &level->transform());
    engine::GameObject::create("after", &level->transform());
    auto* frees = freer->add_component<FreesTheLevel>();
    frees->level = level;
    const engine::Ref<engine::GameObject> level_ref = level;
    LevelLoadSystem::clear_scene(world, &level->transform());
    EXPECT_FALSE(level_ref);
}

}  // namespace
