// The level's blocks: the hallway with its door and the animals' spots, and the four surgery designs.
#include <memory>
#include <string>

#include "content/templates/content_layers.h"
#include "content/templates/hallway_layout.h"
#include "content/templates/templates.h"
#include "dental/dental_office.h"
#include "dental/hallway.h"
#include "dental/hallway_prop.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "presentation/tween/stween_rotate_euler.h"

namespace content {

namespace {

engine::GameObject* add_sprite(engine::Transform& parent, const std::string& name, engine::Vec3 position,
                               const std::string& sprite, const char* layer, int order) {
    engine::GameObject* object = engine::GameObject::create(name, &parent);
    object->transform().set_local_position(position);
    auto* renderer = object->add_component<engine::SpriteRenderer>();
    renderer->set_sprite(sprite);
    renderer->set_sorting_layer_name(layer);
    renderer->set_sorting_order(order);
    return object;
}

engine::Transform* add_node(engine::Transform& parent, const std::string& name, engine::Vec3 position) {
    engine::GameObject* object = engine::GameObject::create(name, &parent);
    object->transform().set_local_position(position);
    return &object->transform();
}

std::unique_ptr<engine::GameObject> build_hallway() {
    namespace layout = hallway_layout;
    name_layers();
    auto root = engine::GameObject::create_detached("Hallway");
    auto* hallway = root->add_component<Hallway>();
    hallway->prefab_name = "Hallway";
    engine::Transform& top = root->transform();
    // Wall 56 x 13.42 in pieces from the left end (the first frame's atlas page holds only the pieces the
    // view starts on), floor 56 x 3 centred on the hallway's middle.
    for (int i = 0; i < layout::WALL_PIECES; ++i) {
        const float x = layout::LEFT + layout::WIDTH / layout::WALL_PIECES * static_cast<float>(i);
        add_sprite(top, "Wall" + std::to_string(i + 1), {x, 0.0f, 0.0f}, "Blocks/Hallway/wall_" + std::to_string(i + 1),
                   "Background", 0);
    }
    const float middle = layout::LEFT + layout::WIDTH * 0.5f;
    add_sprite(top, "Floor", {middle, layout::FLOOR_Y - 1.5f, 0.0f}, "Blocks/Hallway/floor", "Background", 1);
    // Plain wall and floor 7 units on past the left end, seen while the camera follows an animal to the door.
    const float end_middle = layout::LEFT - 3.5f;
    add_sprite(top, "WallEnd", {end_middle, 0.0f, 0.0f}, "Blocks/Hallway/wall_end", "Background", 0);
    add_sprite(top, "FloorEnd", {end_middle, layout::FLOOR_Y - 1.5f, 0.0f}, "Blocks/Hallway/floor_end", "Background",
               1);

    // Door 3 x 5.5, bottom centre on the floor line.
    engine::Transform* door = add_node(top, "Door", {layout::DOOR_X, layout::FLOOR_Y, 0.0f});
    engine::GameObject* closed = add_sprite(*door, "DoorClosed", {}, "Blocks/Hallway/door_closed", "Background", 2);
    engine::GameObject* open = add_sprite(*door, "DoorOpen", {}, "Blocks/Hallway/door_open", "Background", 2);
    open->set_active(false);
    hallway->door_closed = closed;
    hallway->door_open = open;

    // Plants and balls between the spots; each rocks and squeaks when tapped.
    for (int i = 0; i < layout::PROP_COUNT; ++i) {
        const bool plant = i % 2 == 0;
        const float x = layout::FIRST_PLACEMENT_X + layout::PLACEMENT_SPACING * (static_cast<float>(i) + 0.5f);
        engine::GameObject* prop = add_sprite(top, (plant ? "Plant" : "Balls") + std::to_string(i + 1),
                                              {x, plant ? layout::PLANT_BASE_Y : layout::BALLS_BASE_Y, 0.0f},
                                              plant ? "Blocks/Hallway/plant" : "Blocks/Hallway/balls", "Background", 2);
        prop->set_layer(PROP_LAYER);
        const engine::Vec2 size = plant ? engine::Vec2{1.4f, 2.4f} : engine::Vec2{1.6f, 1.1f};
        auto* collider = prop->add_component<engine::BoxCollider2D>();
        collider->set_size(size);
        collider->set_offset({0.0f, size.y * 0.5f});
        prop->add_component<HallwayProp>();
        auto* wiggle = prop->add_component<STweenRotateEuler>();
        wiggle->tween_name = "wiggle";
        wiggle->end_rotation = {0.0f, 0.0f, 7.0f};
        wiggle->tween_time = 0.12f;
        wiggle->tween_type = engine::Ease::InOutSine;
        wiggle->loop_type = STweenSettings::LoopType::LoopPingPong;
        wiggle->loops = 2;
    }

    engine::Transform* placements = add_node(top, "Placements", {});
    for (int i = 0; i < layout::PLACEMENT_COUNT; ++i) {
        const float x = layout::FIRST_PLACEMENT_X + layout::PLACEMENT_SPACING * static_cast<float>(i);
        hallway->character_placements.emplace_back(
            add_node(*placements, "Placement" + std::to_string(i + 1), {x, layout::FLOOR_Y, 0.0f}));
    }
    return root;
}

// A light, slightly larger copy of a sprite, drawn just above it; its sprite is the highlighted one's.
std::unique_ptr<engine::GameObject> build_sprite_highlight() {
    auto root = engine::GameObject::create_detached("SpriteHighlight");
    root->transform().set_local_scale({1.1f, 1.1f, 1.0f});
    auto* renderer = root->add_component<engine::SpriteRenderer>();
    renderer->set_color({1.0f, 1.0f, 0.85f, 0.6f});
    renderer->set_sorting_layer_name("Front");
    return root;
}

// One surgery design: the room's look differs, the chair and the places are the same in every one.
std::unique_ptr<engine::GameObject> build_office(const OfficeDesign& design) {
    name_layers();
    auto root = engine::GameObject::create_detached(std::string(design.name));
    auto* office = root->add_component<DentalOffice>();
    office->prefab_name = std::string(design.name);
    engine::Transform& top = root->transform();
    // Room 24 x 13.42 centred on the block; chair 6 x 5 with its pivot at the seat.
    add_sprite(top, "Room", {}, std::string(design.room_sprite), "Background", 0);
    const engine::Vec3 chair_start{0.0f, -2.5f, 0.0f};
    engine::GameObject* chair = add_sprite(top, "Chair", chair_start, "Blocks/DentalOffice/chair", "Background", 1);
    office->chair = &chair->transform();
    office->start_placement = add_node(top, "StartPlacement", {-4.0f, -3.0f, 0.0f});
    // The patient sits much larger than it came in: with the treatment zoom its face fills the view above
    // the tray, its mouth just above the middle, each tooth a child's fingertip wide.
    engine::Transform* treat = add_node(top, "TreatPlacement", {0.0f, -4.68f, 0.0f});
    treat->set_local_scale({2.4f, 2.4f, 1.0f});
    office->treat_placement = treat;
    engine::Transform* girl_treat = add_node(top, "HareGirlTreatPlacement", {0.0f, -4.9f, 0.0f});
    girl_treat->set_local_scale({2.5f, 2.5f, 1.0f});
    office->hare_girl_treat_placement = girl_treat;
    office->chair_start_placement = add_node(top, "ChairStartPlacement", chair_start);
    engine::Transform* chair_treat = add_node(top, "ChairTreatPlacement", {0.0f, -4.9f, 0.0f});
    chair_treat->set_local_scale({2.2f, 2.2f, 1.0f});
    office->chair_treat_placement = chair_treat;
    return root;
}

}  // namespace

void register_templates() {
    name_layers();
    register_character_templates();
    engine::resources().register_template(std::string(HALLWAY_BLOCK_PATH), build_hallway);
    engine::resources().register_template(std::string(SPRITE_HIGHLIGHT_PATH), build_sprite_highlight);
    for (const OfficeDesign& design : OFFICE_DESIGNS)
        engine::resources().register_template(std::string(PREFABS_BLOCKS_FOLDER) + "/" + std::string(design.name),
                                              [&design] { return build_office(design); });
}

}  // namespace content
