// The patients in the chair. Every patient has the same mouth: twelve teeth in two rows, each a sprite
// with its disease layers hidden until the treatment shows them, drawn on "Player" above the body.
#include <array>
#include <memory>
#include <string>

#include "content/templates/content_layers.h"
#include "content/templates/patient_layout.h"
#include "content/templates/patient_template.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/tween/stween_rotate_euler.h"
#include "presentation/tween/stween_scale.h"

namespace content {

namespace {

namespace layout = patient_layout;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Sorting orders on "Player", back to front.
enum Order : int {
    BODY = 0,
    MOUTH = 1,
    PUPIL = 2,
    TOOTH = 3,
    CAVITY = 4,
    FILLING = 5,
    STONE = 6,
    DIRT = 7,
    BACTERIA = 8,
    GEL = 9,
    GLOW = 10,
    GARBAGE = 11,
    UV_OVERLAY = 12,
    BRACES_LINK = 17,
    BRACES = 19,
    SUCKER = 20,
    NAPKIN = 21,
    XRAY = 22,
    XRAY_WINDOW = 23,
};

constexpr engine::Color CLEAR{1.0f, 1.0f, 1.0f, 0.0f};

GameObject* part(const std::string& name, Transform& parent, Vec3 position) {
    GameObject* object = GameObject::create(name, &parent);
    object->set_layer(PATIENT_LAYER);
    object->transform().set_local_position(position);
    return object;
}

engine::SpriteRenderer* sprite(GameObject& object, const std::string& name, int order) {
    auto* renderer = object.add_component<engine::SpriteRenderer>();
    renderer->set_sprite(name);
    renderer->set_sorting_layer_name("Player");
    renderer->set_sorting_order(order);
    return renderer;
}

GameObject* sprite_part(const std::string& name, Transform& parent, Vec3 position, const std::string& sprite_name,
                        int order, bool shown = true) {
    GameObject* object = part(name, parent, position);
    sprite(*object, sprite_name, order);
    object->set_active(shown);
    return object;
}

// One tooth with every layer the tooth model looks for by name; the brace link reaches over to the next
// tooth of the row and is shown only when both wear a brace.
void build_tooth(Transform& teeth, int number) {
    const bool upper = number <= layout::TEETH_PER_ROW;
    GameObject* tooth = part(layout::tooth_name(number), teeth, layout::tooth_position(number));
    tooth->set_layer(TOOTH_LAYER);
    sprite(*tooth, upper ? "Patients/Teeth/tooth_upper" : "Patients/Teeth/tooth_lower", TOOTH);
    tooth->add_component<engine::BoxCollider2D>()->set_size(layout::TOOTH_SIZE);
    tooth->add_component<Tooth>();
    // Wobbles while the forceps loosen it.
    auto* wobble = tooth->add_component<STweenRotateEuler>();
    wobble->tween_name = "forceps";
    wobble->end_rotation = {0.0f, 0.0f, 8.0f};
    wobble->tween_time = 0.12f;
    wobble->tween_type = engine::Ease::InOutSine;
    wobble->loop_type = STweenSettings::LoopType::LoopPingPong;
    wobble->loops = 0;

    Transform& t = tooth->transform();
    sprite_part("Stone", t, {}, "Patients/Teeth/stone", STONE, false);
    GameObject* cavities =
        sprite_part("Cavities", t, {0.0f, upper ? -0.05f : 0.05f, 0.0f}, "Patients/Teeth/cavity", CAVITY, false);
    sprite_part("Prep", cavities->transform(), {}, "Patients/Teeth/filling", FILLING);
    sprite_part("Dirt", t, {}, "Patients/Teeth/dirt", DIRT, false);
    sprite_part("Bacteria", t, {}, "Patients/Teeth/bacteria", BACTERIA, false);
    sprite_part("GelGoo", t, {}, "Patients/Teeth/gel", GEL, false);
    sprite_part("Glow", t, {}, "Patients/Teeth/glow", GLOW, false);
    const bool last_of_row = number % layout::TEETH_PER_ROW == 0;
    if (!last_of_row)
        sprite_part("BracesLink", t, {layout::TOOTH_SPACING * 0.5f, 0.0f, 0.0f}, "Patients/Teeth/braces_link",
                    BRACES_LINK, false);
}

// Bits of food between the rows, for the tweezers: hidden until a procedure with a tweezers step shows them,
// so no patient keeps food that no step of its procedure removes.
void build_garbage(Patient& patient, Transform& mouth) {
    GameObject* garbage = part("Garbage", mouth, {});
    patient.garbage_object = garbage;
    garbage->set_active(false);
    const std::array<const char*, 3> kinds{"crumb", "seed", "leaf"};
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 0.6f;
        GameObject* item = sprite_part(std::string("Garbage") + std::to_string(i + 1), garbage->transform(),
                                       {x, 0.0f, 0.0f}, std::string("Patients/Garbage/") + kinds[i], GARBAGE);
        item->set_layer(GARBAGE_LAYER);
        item->add_component<engine::CircleCollider2D>()->set_radius(0.12f);
    }
}

// The x-ray view: a picture of the jaw, the window that follows the x-ray tool (its collider is what the
// target is tested against) and the hidden abscess to find.
void build_xray(Patient& patient, Transform& mouth) {
    GameObject* xray = sprite_part("XRay", mouth, {}, "Patients/XRay/view", XRAY, false);
    patient.xray = xray;
    GameObject* window =
        sprite_part("XRayMask", xray->transform(), {-1.6f, 0.0f, 0.0f}, "Patients/XRay/window", XRAY_WINDOW);
    window->set_layer(XRAY_LAYER);
    window->add_component<engine::CircleCollider2D>()->set_radius(0.45f);
    // Pulses once the target is found.
    auto* pulse = window->add_component<STweenScale>();
    pulse->tween_name = "found";
    pulse->scale = {1.2f, 1.2f, 1.0f};
    pulse->tween_time = 0.25f;
    pulse->loop_type = STweenSettings::LoopType::LoopPingPong;
    pulse->loops = 2;
    patient.xray_mask = &window->transform();
    patient.xray_target =
        &sprite_part("XRayTarget", xray->transform(), layout::tooth_position(10), "Patients/XRay/abscess", XRAY)
             ->transform();
}

// The treatment keeps the mouth open and the smile out of sight.
engine::AnimationClipPtr open_mouth_clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name + "_open_mouth_idle";
    clip->length = 1.6f;
    clip->scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.8f, {1.0f, 1.02f, 1.0f}}, {1.6f, {1.0f, 1.0f, 1.0f}}});
    clip->sprite_color("Mouth", {{0.0f, engine::Color::white()}});
    clip->sprite_color("Body/Smile", {{0.0f, CLEAR}});
    return clip;
}

// The celebration: the emptied mouth closes into the smile from its first frame, and the patient bounces.
engine::AnimationClipPtr complete_clip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name + "_patient_complete";
    clip->length = 0.8f;
    clip->sprite_color("Mouth", {{0.0f, CLEAR}});
    clip->sprite_color("Body/Smile", {{0.0f, engine::Color::white()}});
    clip->scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}},
                         {0.2f, {1.05f, 0.92f, 1.0f}},
                         {0.5f, {0.96f, 1.08f, 1.0f}},
                         {0.8f, {1.0f, 1.0f, 1.0f}}});
    clip->rotation("Body", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.4f, {0.0f, 0.0f, 4.0f}}, {0.8f, {0.0f, 0.0f, 0.0f}}});
    return clip;
}

}  // namespace

std::unique_ptr<GameObject> build_patient(const std::string& name) {
    const std::string prefab = name + "Patient";
    auto root = GameObject::create_detached(prefab);
    root->set_layer(PATIENT_LAYER);
    auto* patient = root->add_component<Patient>();
    patient->prefab_name = prefab;
    Transform& top = root->transform();
    auto* body_collider = root->add_component<engine::BoxCollider2D>();
    body_collider->set_size(layout::BODY_SIZE);
    body_collider->set_offset({0.0f, layout::BODY_SIZE.y * 0.5f});

    // The pupils and the celebration's smile are drawn on the body, so they bounce with it.
    Transform& body = sprite_part("Body", top, {}, "Patients/" + name + "/body", BODY)->transform();
    patient->left_pupil = &sprite_part("LeftPupil", body, layout::LEFT_EYE, "Patients/Eyes/pupil", PUPIL)->transform();
    patient->right_pupil =
        &sprite_part("RightPupil", body, layout::RIGHT_EYE, "Patients/Eyes/pupil", PUPIL)->transform();

    GameObject* mouth = sprite_part("Mouth", top, layout::MOUTH, "Patients/" + name + "/mouth", MOUTH);
    Transform& m = mouth->transform();
    m.set_local_scale({layout::MOUTH_SCALE, layout::MOUTH_SCALE, 1.0f});
    GameObject* smile = sprite_part("Smile", body, layout::MOUTH, "Patients/" + name + "/smile", MOUTH);
    smile->transform().set_local_scale({layout::MOUTH_SCALE, layout::MOUTH_SCALE, 1.0f});
    smile->get_component<engine::SpriteRenderer>()->set_color(CLEAR);
    GameObject* teeth = part("Teeth", m, {});
    patient->teeth_object = teeth;
    for (int number = 1; number <= layout::TEETH; ++number) build_tooth(teeth->transform(), number);
    build_garbage(*patient, m);
    patient->uv_overlay = sprite_part("UVOverlay", m, {}, "Patients/Mouth/uv_overlay", UV_OVERLAY, false);
    patient->braces_up =
        sprite_part("BracesUp", m, {0.0f, layout::ROW_OFFSET, 0.0f}, "Patients/Mouth/braces_up", BRACES, false);
    patient->braces_down =
        sprite_part("BracesDown", m, {0.0f, -layout::ROW_OFFSET, 0.0f}, "Patients/Mouth/braces_down", BRACES, false);
    patient->sucker = sprite_part("Sucker", m, {1.1f, -0.2f, 0.0f}, "Patients/Mouth/sucker", SUCKER, false);
    build_xray(*patient, m);

    // The napkin tool's sprite is put here; this renderer only lends it its layer and order.
    GameObject* napkin = part("NapkinPlacement", top, layout::NAPKIN);
    patient->napkin_placement = sprite(*napkin, "", NAPKIN);

    auto* animator = root->add_component<engine::Animator>();
    animator->add_state("Base Layer.OpenMouthIdle", open_mouth_clip(name));
    animator->add_state("Base Layer.PatientComplete", complete_clip(name));
    patient->animator = animator;
    return root;
}

}  // namespace content
