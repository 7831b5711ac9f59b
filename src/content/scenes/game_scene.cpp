#include "content/scenes/game_scene.h"

#include "content/scenes/play_window_builder.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/surgery_builder.h"
#include "content/scenes/tutorial_builder.h"
#include "content/templates/content_layers.h"
#include "content/templates/hallway_layout.h"
#include "content/templates/templates.h"
#include "dental/auto_lock_behaviour.h"
#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "dental/hallway_camera_controller.h"
#include "dental/tool_tutorial.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "framework/boot/vesper.h"
#include "framework/effects/purifier.h"
#include "framework/effects/seffect_factory.h"
#include "framework/pools/sobject_pool_container.h"
#include "presentation/audio/sfx_template.h"
#include "presentation/camera/camera_shaker.h"
#include "presentation/camera/fps_counter.h"
#include "presentation/camera/scamera.h"
#include "ui/android_esc_handler.h"
#include "ui/play_window.h"
#include "world/level_authoring.h"
#include "world/scamera_view.h"
#include "world/system_wide_updates.h"
#include "world/world_authoring.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// What the builders of one scene hand each other.
struct GameSceneParts {
    SCamera* rig = nullptr;
    CameraShaker* shaker = nullptr;
    GameObject* level = nullptr;
    GameObject* bin = nullptr;
    GameObject* walk_line = nullptr;
    GameObject* office_entry = nullptr;
    PlayWindow* play_window = nullptr;
    Treatment* treatment = nullptr;
};

void make_framework_holder() { GameObject::create("Vesper")->add_component<Vesper::Vesper>(); }

// A tuning asset of the package, or its code defaults (with one error line) when the package lacks it.
template <class T>
std::shared_ptr<T> data_asset(const char* name) {
    if (auto record = engine::resources().load_data_asset<T>(name)) return std::make_shared<T>(std::move(*record));
    engine::log::error(std::string("Game scene: no data asset Data/") + name + ", using the built-in values");
    return std::make_shared<T>();
}

// The world: its authoring component with every reference the game flow needs, the per-frame driver of
// the game-flow systems and the frame-rate setting.
void make_world(const GameSceneParts& parts) {
    GameObject* world = GameObject::create("World");
    auto* authoring = world->add_component<Vesper::World::WorldAuthoring>();
    authoring->level_transform = &parts.level->transform();
    authoring->bin_transform = &parts.bin->transform();
    authoring->walk_line = &parts.walk_line->transform();
    authoring->office_entry = &parts.office_entry->transform();
    authoring->camera_shaker = parts.shaker;
    authoring->play_window = parts.play_window;
    authoring->treatment = parts.treatment;
    authoring->game_params = data_asset<GameParams>(GameParams::ASSET_NAME);
    authoring->game_prefabs = data_asset<GamePrefabs>(GamePrefabs::ASSET_NAME);
    // The first frame's level load places the hallway block and the waiting animals from their templates:
    // built now, with the scene, they are not built in that frame. The window boots the game on a worker
    // while it prepares the frame's drawing, so this costs it nothing. An animal's patient in the chair is
    // built only when it first goes into the surgery (one of them, a fraction of a millisecond, in that
    // frame), not all sixteen at every start.
    engine::resources().load_template(HALLWAY_BLOCK_PATH);
    authoring->game_prefabs->characters();
    world->add_component<Vesper::World::LevelAuthoring>();
    world->add_component<Vesper::World::SystemWideUpdates>();
    world->add_component<Vesper::World::Startup>();
}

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
    camera_object->add_component<CameraShaker>();

    auto* rig = rig_object->add_component<SCamera>();
    rig->main_camera = camera;
    rig->min_x = hallway_layout::CAMERA_MIN_X;
    rig->max_x = hallway_layout::CAMERA_MAX_X;
    rig->absolute_min_x = hallway_layout::CAMERA_ABSOLUTE_MIN_X;
    rig->absolute_max_x = hallway_layout::CAMERA_ABSOLUTE_MAX_X;
    rig->set_MinZ(-14.0f);
    rig->set_MaxZ(-6.0f);
    // The hallway's swipes, glide and spring-back move this rig.
    rig_object->add_component<HallwayCameraController>();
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

// The touch handling of the game world, with the physics layers each of its hit tests sees, and the
// keeping awake of the screen that its touches drive.
void make_touch_controller(const SCamera& rig) {
    GameObject* object = GameObject::create("TouchController");
    auto* touch = object->add_component<Vesper::World::TouchController>();
    touch->hallway_camera_controller = rig.game_object().get_component<HallwayCameraController>();
    // The camera is orthographic, so a held tool keeps under the finger that drags it: one world unit of
    // tool movement for one of finger movement.
    touch->drag_sensitivity = 1.0f;
    touch->character_hit_mask = 1u << PATIENT_LAYER;
    touch->tooth_hit_mask = 1u << TOOTH_LAYER;
    touch->tool_hit_mask = 1u << TOOL_LAYER;
    touch->garbage_hit_mask = 1u << GARBAGE_LAYER;
    touch->target_hit_mask = 1u << TARGET_LAYER;
    touch->plate_hit_mask = 1u << PLATE_LAYER;
    touch->xray_hit_mask = 1u << XRAY_LAYER;
    touch->prop_hit_mask = 1u << PROP_LAYER;
    object->add_component<AutoLockBehaviour>();
}

// The rig's frame counter writes the play window's label; the level load switches it on when the
// player's show_fps setting says so.
void make_frame_counter(SCamera& rig) {
    auto* counter = rig.game_object().add_component<FpsCounter>();
    if (engine::GameObject* label = engine::scenes().find(FRAME_COUNTER))
        counter->label = label->get_component<engine::Text>();
    counter->set_enabled(false);
    rig.fps_counter = counter;
}

// The current camera view: a frame with its four handle points (top, bottom, left, right) marking the
// hallway's screenful at the default size; the level replaces its data at every view change.
void make_camera_view() {
    GameObject* view_object = node("CameraView", nullptr);
    auto* view = view_object->add_component<Vesper::World::SCameraView>();
    const float half_height = hallway_layout::HEIGHT * 0.5f;
    const float half_width = half_height * 16.0f / 9.0f;
    const Vec3 points[] = {
        {0.0f, half_height, 0.0f}, {0.0f, -half_height, 0.0f}, {-half_width, 0.0f, 0.0f}, {half_width, 0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* handle = node("Handle" + std::to_string(i), &view_object->transform(), points[i]);
        view->handles.emplace_back(&handle->transform());
        view->view_data.handles.push_back(points[i]);
    }
}

// The effect factory and its limiters: the five names it looks up, each admitting so many effects per
// window of simulation steps (50 steps a second).
void make_effect_factory() {
    GameObject* object = GameObject::create("EffectFactory");
    auto* list = object->add_component<Vesper::PurifierList>();
    const auto limiter = [](const char* name, int max_count, int frame_count) {
        Vesper::PurifierData data;
        data.name = name;
        data.max_count = max_count;
        data.frame_count = frame_count;
        return data;
    };
    list->purifiers = {limiter("general", 3, 5), limiter("comic", 1, 25), limiter("score", 2, 10),
                       limiter("bullet_hit", 4, 5), limiter("ripples", 2, 5)};
    object->add_component<Vesper::SEffectFactory>()->purifier_list = list;
    // Resting copies of the pooled effects wait under this object between uses. Clearing the world empties
    // the pools only where it is found; without it every pool kept counting the copies each reload had
    // freed, until none would give a copy and no confetti showed after the first few patients.
    GameObject::create("EffectPool", &object->transform())->add_component<Vesper::SObjectPoolContainer>();
}

// The back key's handler lives across the reloads its quit action causes, so a held key repeats at its
// own pace instead of with every fresh scene.
void make_back_key_handler() {
    if (engine::scenes().find_first_object_of_type<AndroidEscHandler>()) return;
    GameObject* object = GameObject::create("BackKey");
    object->add_component<AndroidEscHandler>();
    engine::scenes().keep_across_loads(*object);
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
    parts.shaker = parts.rig->main_camera->game_object().get_component<CameraShaker>();
    make_camera_view();
    make_sound_object();
    make_effect_factory();
    make_level_nodes(parts);
    parts.play_window = build_play_window()->get_component<PlayWindow>();
    parts.treatment = build_surgery();
    parts.treatment->tool_tutorial = build_tool_tutorial();
    build_hallway_hint();
    make_frame_counter(*parts.rig);
    make_touch_controller(*parts.rig);
    make_world(parts);
    make_back_key_handler();
}

}  // namespace content
