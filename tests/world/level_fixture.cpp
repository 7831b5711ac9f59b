#include "world/level_fixture.h"

#include "dental/game_prefabs.h"
#include "engine/camera/camera.h"
#include "engine/resources/resources.h"
#include "framework/core/sserializable.h"
#include "presentation/camera/scamera.h"
#include "world/scamera_view.h"

namespace testing_support {

void LevelTest::SetUp() {
    BootTest::SetUp();
    Vesper::World::WorldAuthoring::office_index() = -1;
    GamePrefabs::set_instance(std::make_shared<GamePrefabs>());
    engine::resources().register_template("Prefabs/Blocks/Block", [] {
        auto block = engine::GameObject::create_detached("Block");
        block->add_component<Vesper::SSerializable>();
        return block;
    });
    engine::GameObject* root = engine::GameObject::create("World");
    level = engine::GameObject::create("Level");
    engine::GameObject* bin = engine::GameObject::create("Bin");
    world = root->add_component<Vesper::World::WorldAuthoring>();
    world->level_transform = &level->transform();
    world->bin_transform = &bin->transform();

    rig = engine::GameObject::create("Rig");
    engine::GameObject* lens = engine::GameObject::create("MainCamera", &rig->transform());
    auto* camera = lens->add_component<engine::Camera>();
    auto* scamera = rig->add_component<SCamera>();
    scamera->main_camera = camera;
    engine::GameObject::create("CameraView")->add_component<Vesper::World::SCameraView>();
}

void LevelTest::package_levels(const std::string& ids, const std::string& level_rows) {
    write_table("game_world", "data", R"([{"id": "SLevelIdList", "json": {"items": )" + ids + "}}]");
    write_table("game_world", "levels", "[" + level_rows + "]");
    build("game_world");
}

std::string LevelTest::region(const std::string& position, bool outer_disabled, bool inner_disabled,
                              const std::string& blocks, const std::string& records, const std::string& camera_views) {
    const std::string view =
        R"({"position": {"x": 0, "y": 5, "z": -10}, "handles": [{"x": 0, "y": 6.71, "z": 0}, {"x": 0, "y": -6.71, "z": 0},)"
        R"( {"x": -11.93, "y": 0, "z": 0}, {"x": 11.93, "y": 0, "z": 0}], "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},)"
        R"( "tween_type": 4})";
    return R"({"regionJson": {"disabled": )" + std::string(inner_disabled ? "true" : "false") + R"(, "position": )" +
           position + R"(, "camera_view": )" + view + R"(}, "disabled": )" + (outer_disabled ? "true" : "false") +
           R"(, "other": )" + blocks + R"(, "tweenEvents": [], "cameraViews": )" + camera_views +
           R"(, "timelines": [{"id": "t", "parent_id": 0, "prefabName": "STimelineAuthoring", "name": "start",)"
           R"( "timeline": {"records": )" +
           records + R"(}, "script": ""}]})";
}

std::string LevelTest::block(const std::string& id, const std::string& prefab, const std::string& name,
                             const std::string& position, const std::string& parent) {
    return R"({"id": ")" + id + R"(", "parent_id": )" + parent + R"(, "prefabName": ")" + prefab + R"(", "name": ")" +
           name + R"(", "transform": {"position": )" + position +
           R"(, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "localScale": {"x": 1, "y": 1, "z": 1}}})";
}

std::string LevelTest::record(float time, const std::string& cmd, int flags, const std::string& hash) {
    return R"({"time": )" + std::to_string(time) + R"(, "cmd_hash": ")" + cmd + R"(", "hash": )" + hash +
           R"(, "flags": )" + std::to_string(flags) + R"(, "event_type": 1})";
}

}  // namespace testing_support
