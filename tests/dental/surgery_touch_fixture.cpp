#include "dental/surgery_touch_fixture.h"

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "dental/world_fixture.h"
#include "engine/camera/camera.h"
#include "engine/input/fingers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_renderer.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"

namespace dental_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

GameObject* child(GameObject* parent, const std::string& name, bool active = false) {
    GameObject* object = GameObject::create(name, &parent->transform());
    object->add_component<engine::SpriteRenderer>();
    object->set_active(active);
    return object;
}

void add_box(GameObject* object, int layer, Vec2 size) {
    object->set_layer(layer);
    object->add_component<engine::BoxCollider2D>()->set_size(size);
}

}  // namespace

void SurgeryTouch::SetUp() {
    GameTest::SetUp();
    runtime = make_runtime(Vesper::World::GameState::TreatmentPickTool);
    ASSERT_TRUE(runtime);

    GameObject* camera_object = GameObject::create("Main Camera");
    camera_object->transform().set_position({0.0f, 0.0f, -10.0f});
    camera = camera_object->add_component<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographic_size(6.71f);
    camera->set_tagged_main(true);

    GameObject* patient_object = GameObject::create("FoxBoyPatient(Clone)");
    patient_object->transform().set_position({0.0f, 2.0f, 0.0f});
    add_box(patient_object, PATIENT_LAYER, {8.0f, 5.0f});
    patient = patient_object->add_component<Patient>();
    GameObject* teeth_object = GameObject::create("Teeth", &patient_object->transform());
    patient->teeth_object = teeth_object;
    patient->garbage_object = GameObject::create("Garbage", &patient_object->transform());
    patient->napkin_placement = child(patient_object, "NapkinPlacement", true)->get_component<engine::SpriteRenderer>();
    patient->uv_overlay = child(patient_object, "UVOverlay");
    patient->xray = child(patient_object, "XRay");
    const float tooth_x[] = {-1.5f, -0.5f, 0.5f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        GameObject* tooth_object = GameObject::create("Tooth0" + std::to_string(i + 1), &teeth_object->transform());
        tooth_object->transform().set_position({tooth_x[i], 2.0f, 0.0f});
        add_box(tooth_object, TOOTH_LAYER, {0.8f, 0.8f});
        tooth_object->add_component<engine::SpriteRenderer>();
        for (const char* layer : {"Stone", "Dirt", "Bacteria", "GelGoo", "Glow", "BracesLink"})
            child(tooth_object, layer);
        child(child(tooth_object, "Cavities"), "Prep");
        teeth.push_back(tooth_object->add_component<Tooth>());
    }
    patient->reset();

    GameObject* tray_object = GameObject::create("Tray");
    tray = tray_object->add_component<DentalTools>();
    GameObject* plate_object = GameObject::create("GarbagePlate", &tray_object->transform());
    plate_object->transform().set_position({8.0f, -2.0f, 0.0f});
    add_box(plate_object, PLATE_LAYER, {2.0f, 1.0f});
    plate = plate_object->add_component<DentalPlate>();
    for (int i = 0; i < 3; ++i) {
        GameObject* placement = GameObject::create("Placement" + std::to_string(i), &plate_object->transform());
        placement->transform().set_position({7.5f + 0.5f * static_cast<float>(i), -2.0f, 0.0f});
        plate->placements.push_back(&placement->transform());
    }
    tray->garbage_plate = plate;
    napkin = add_tool("Napkin", DentalToolType::Napkin, {-6.0f, -4.0f, 0.0f});
    napkin->applied_at_drop = napkin->applied_to_character = true;
    rinse = add_tool("Rinse", DentalToolType::Rinse, {-3.0f, -4.0f, 0.0f});
    spoon = add_tool("Spoon", DentalToolType::Spoon, {0.0f, -4.0f, 0.0f});
    spoon->activated = false;
    spoon->set_tool_load(0.0f);
    spoon->effect = child(&spoon->game_object(), "Filling");
    // As in the game's tray, the spoon's working point lies inside its own collider.
    spoon->apply_pivot->set_local_position({0.0f, 0.3f, 0.0f});
    brush = add_tool("Brush", DentalToolType::Brush, {3.0f, -4.0f, 0.0f});
    bowl = add_tool("Bowl", DentalToolType::Bowl, {6.0f, -4.0f, 0.0f});
    bowl->applied_at_move = false;
    tweezers = add_tool("Tweezers", DentalToolType::Tweezers, {9.0f, -4.0f, 0.0f});
    tweezers->applied_to_garbage = true;

    GameObject* treatment_object = GameObject::create("Treatment");
    treatment = treatment_object->add_component<Treatment>();
    treatment->tools = tray;
    treatment->patient = patient;
    runtime->world->treatment = treatment;

    GameObject* touch_object = GameObject::create("TouchController");
    touch = touch_object->add_component<Vesper::World::TouchController>();
    touch->drag_sensitivity = 1.0f;
    touch->character_hit_mask = 1u << PATIENT_LAYER;
    touch->tooth_hit_mask = 1u << TOOTH_LAYER;
    touch->tool_hit_mask = 1u << TOOL_LAYER;
    touch->garbage_hit_mask = 1u << GARBAGE_LAYER;
    touch->plate_hit_mask = 1u << PLATE_LAYER;
    run_frames(1);
}

DentalTool* SurgeryTouch::add_tool(const std::string& name, DentalToolType type, Vec3 position) {
    GameObject* object = GameObject::create(name, &tray->game_object().transform());
    object->transform().set_position(position);
    add_box(object, TOOL_LAYER, {1.0f, 1.0f});
    auto* tool = object->add_component<DentalTool>();
    tool->tool_type = type;
    tool->applied_at_move = true;
    tool->sprite_renderer = object->add_component<engine::SpriteRenderer>();
    GameObject* pivot = GameObject::create("ApplyPivot", &object->transform());
    pivot->transform().set_local_position({0.0f, 0.6f, 0.0f});
    tool->apply_pivot = &pivot->transform();
    tray->tools.push_back(tool);
    return tool;
}

GameObject* SurgeryTouch::add_gum(Vec3 position, Vec2 size) {
    GameObject* gum = GameObject::create("Gum", &patient->teeth_object->transform());
    gum->transform().set_position(position);
    add_box(gum, TOOTH_LAYER, size);
    return gum;
}

GameObject* SurgeryTouch::add_garbage(Vec3 position) {
    GameObject* garbage = GameObject::create("Crumb", &patient->garbage_object->transform());
    garbage->transform().set_position(position);
    add_box(garbage, GARBAGE_LAYER, {0.4f, 0.4f});
    garbage->add_component<engine::SpriteRenderer>();
    return garbage;
}

void SurgeryTouch::ask_for(DentalTool* tool) {
    treatment->procedure.tool_sequence = {{tool->game_object().name(), {}}};
    treatment->tool_index = 0;
    treatment->next_tool = tool;
}

Vec2 SurgeryTouch::pixel_of(Vec3 world) const {
    const Vec3 p = camera->world_to_screen_point(world);
    return engine::screen().to_top_left({p.x, p.y});
}

void SurgeryTouch::press(Vec3 world, int id) {
    engine::fingers().press(id, pixel_of(world));
    run_frames(1);
}

void SurgeryTouch::move(Vec3 world, int id) {
    engine::fingers().move(id, pixel_of(world));
    run_frames(1);
}

void SurgeryTouch::release(Vec3 world, int id) {
    engine::fingers().release(id, pixel_of(world));
    run_frames(1);
}

void SurgeryTouch::hold_working_point_at(DentalTool* tool, Vec3 point) {
    const Vec3 grip = tool->transform().position();
    press(grip);
    move(grip + (point - working_point(tool)));
}

Vec3 SurgeryTouch::working_point(const DentalTool* tool) { return tool->apply_pivot->position(); }

Vesper::World::GameState SurgeryTouch::state() const { return runtime->state; }

void SurgeryTouch::set_state(Vesper::World::GameState state) { runtime->state = state; }

}  // namespace dental_test
