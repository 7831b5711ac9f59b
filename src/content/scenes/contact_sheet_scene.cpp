#include "content/scenes/contact_sheet_scene.h"

#include <string>

#include "content/scenes/scene_parts.h"
#include "content/templates/templates.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace content {

namespace {

// One cell per kind, 7 units wide: the waiting animal on the left, the patient on the right.
constexpr float CELL_WIDTH = 7.0f;
constexpr float WAITING_X = 1.9f;
constexpr float PATIENT_X = 5.2f;
// The feet (and the patient's seat) of the boys' row and of the girls' row.
constexpr float BOYS_Y = 1.4f;
constexpr float GIRLS_Y = -6.4f;
// The camera shows 16 units from top to bottom; the loading screen's sky (6.4 x 3.6) is stretched to
// fill the sheet behind the animals.
constexpr float HALF_HEIGHT = 8.0f;
constexpr engine::Vec2 SKY_SIZE{6.4f, 3.6f};
constexpr float SHEET_WIDTH = CELL_WIDTH * static_cast<float>(ANIMAL_KINDS.size());

void place(const std::string& path, engine::Vec3 at) {
    const engine::GameObject* prefab = engine::resources().load_template(path);
    if (!prefab) {
        engine::log::error("ContactSheet: no template " + path);
        return;
    }
    engine::GameObject* copy = engine::instantiate(*prefab);
    copy->transform().set_position(at);
}

void backdrop() {
    engine::GameObject* sky = node("Sky", nullptr, {SHEET_WIDTH * 0.5f, 0.0f, 0.0f});
    sky->transform().set_local_scale({SHEET_WIDTH / SKY_SIZE.x, 2.0f * HALF_HEIGHT / SKY_SIZE.y, 1.0f});
    auto* renderer = sky->add_component<engine::SpriteRenderer>();
    renderer->set_sprite("UI/loading_background");
    renderer->set_sorting_layer_name("Background");
}

// A strip of hallway floor under each row, so the animals stand on something.
void floor_strip(const std::string& name, float y) {
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* strip = node(name + std::to_string(i + 1), nullptr,
                                         {SHEET_WIDTH * (0.25f + 0.5f * static_cast<float>(i)), y - 1.4f, 0.0f});
        strip->transform().set_local_scale({0.5f, 1.0f, 1.0f});
        auto* renderer = strip->add_component<engine::SpriteRenderer>();
        renderer->set_sprite("Blocks/Hallway/floor");
        renderer->set_sorting_layer_name("Background");
        renderer->set_sorting_order(1);
    }
}

}  // namespace

void build_contact_sheet_scene(engine::Scene& /*scene*/) {
    auto* camera = node("Main Camera", nullptr, {SHEET_WIDTH * 0.5f, 0.0f, -10.0f})->add_component<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographic_size(HALF_HEIGHT);
    camera->set_tagged_main(true);
    backdrop();
    floor_strip("BoysFloor", BOYS_Y);
    floor_strip("GirlsFloor", GIRLS_Y);
    for (size_t kind = 0; kind < ANIMAL_KINDS.size(); ++kind) {
        const float left = CELL_WIDTH * static_cast<float>(kind);
        for (const bool girl : {false, true}) {
            const std::string name = animal_name(static_cast<int>(kind), girl);
            const float y = girl ? GIRLS_Y : BOYS_Y;
            place(std::string(CHARACTERS_FOLDER) + "/" + name + "Side", {left + WAITING_X, y, 0.0f});
            place(std::string(PATIENTS_FOLDER) + "/" + name + "Patient", {left + PATIENT_X, y, 0.0f});
        }
    }
}

}  // namespace content
