#include "content/scenes/game_scene.h"

#include "content/scenes/play_window_builder.h"
#include "content/scenes/scene_parts.h"
#include "content/templates/content_layers.h"
#include "content/templates/hallway_layout.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "framework/boot/vesper.h"
#include "presentation/audio/sfx_template.h"
#include "presentation/camera/fps_counter.h"
#include "presentation/camera/scamera.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// What the builders of one scene hand each other.
struct GameSceneParts {
    SCamera* rig = nullptr;
    GameObject* level = nullptr;
    GameObject* bin = nullptr;
    GameObject* walk_line = nullptr;
    GameObject* office_entry = nullptr;
};

void make_framework_holder() { GameObject::create("Vesper")->add_component<Vesper::Vesper>(); }

// The rig stands in front of the hallway and looks down +z; the main camera sits on it. The camera is
// orthographic (the hallway is flat art) while the rig's view framing uses its field of view for depth.
SCamera* make_camera_rig() {
    GameObject* rig_object = node("CameraRig", nullptr, {0.0f, 0.0f, -10.0f});
    GameObject* camera_object = node("Main Camera", &rig_object->transform());
    auto* camera = camera_object->add_component<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographic_size(6.71f);
    camera->set_field_of_view(60.0f);
    camera->set_tagged_main(true);

    auto* rig = rig_object->add_component<SCamera>();
    rig->main_camera = camera;
    rig->min_x = hallway_layout::CAMERA_MIN_X;
    rig->max_x = hallway_layout::CAMERA_MAX_X;
    rig->absolute_min_x = hallway_layout::CAMERA_ABSOLUTE_MIN_X;
    rig->absolute_max_x = hallway_layout::CAMERA_ABSOLUTE_MAX_X;
    rig->set_MinZ(-14.0f);
    rig->set_MaxZ(-6.0f);
    return rig;
}

// The sound object, copied from its template so the audio system finds it in the scene.
void make_sound_object() {
    const GameObject* sound_template = engine::resources().load_template(SFX_TEMPLATE_PATH);
    if (!sound_template) {
        engine::log::error("Game scene: no sound object template at " + std::string(SFX_TEMPLATE_PATH));
        return;
    }
    engine::instantiate(*sound_template)->set_name("SFX");
}

void make_level_nodes(GameSceneParts& parts) {
    parts.level = node("Level", nullptr);
    parts.bin = node("Bin", nullptr);
    // The chosen patient walks down to this line in the hallway, then along it to the office door.
    parts.walk_line = node("WalkLine", nullptr, {0.0f, hallway_layout::FLOOR_Y - 0.5f, 0.0f});
    // The surgery door at the hallway's left end.
    parts.office_entry = node("OfficeEntry", nullptr, {hallway_layout::DOOR_X, hallway_layout::FLOOR_Y, 0.0f});
}

}  // namespace

void build_game_scene(engine::Scene& /*scene*/) {
    name_layers();
    GameSceneParts parts;
    make_framework_holder();
    parts.rig = make_camera_rig();
    make_sound_object();
    make_level_nodes(parts);
    build_play_window();
}

void build_loading_scene(engine::Scene& /*scene*/) {
    GameObject* camera_object = node("Main Camera", nullptr, {0.0f, 0.0f, -10.0f});
    auto* camera = camera_object->add_component<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_tagged_main(true);
}

}  // namespace content
