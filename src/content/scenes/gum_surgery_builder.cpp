#include "content/scenes/gum_surgery_builder.h"

#include <string>

#include "content/scenes/gum_surgery_layout.h"
#include "content/scenes/scene_parts.h"
#include "content/templates/content_layers.h"
#include "dental/dental_tool.h"
#include "dental/gum_surgery.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "presentation/tween/stween_move.h"
#include "presentation/tween/stween_scale.h"

namespace content {

namespace {

namespace layout = gum_surgery_layout;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// The close-up covers the patient and everything drawn over it, and lies under the tray and its tools:
// sorting orders on "Tools" below the tray's, back to front.
constexpr const char* CLOSE_UP_LAYER = "Tools";
enum Order : int { SCREEN = -10, SCREEN_DETAIL = -9, ABSCESS = -8, CUT = -7, PUS = -6, MARKER = -5 };

engine::SpriteRenderer* sprite(GameObject& object, const std::string& name, const char* layer, int order) {
    auto* renderer = object.add_component<engine::SpriteRenderer>();
    renderer->set_sprite(name);
    renderer->set_sorting_layer_name(layer);
    renderer->set_sorting_order(order);
    return renderer;
}

GameObject* sprite_node(const std::string& name, Transform& parent, Vec3 at, const std::string& sprite_name, int order,
                        bool shown) {
    GameObject* object = node(name, &parent, at);
    sprite(*object, "Surgery/GumSurgery/" + sprite_name, CLOSE_UP_LAYER, order);
    object->set_active(shown);
    return object;
}

struct VariantRefs {
    engine::Ref<engine::SpriteRenderer>* abscess;
    engine::Ref<Transform>* cut_pivot;
    engine::Ref<Transform>* pus_pivot;
    engine::Ref<GameObject>* scalpel_gizmo;
    engine::Ref<GameObject>* target_collider;
    engine::Ref<GameObject>* screen;
    engine::Ref<GameObject>* syringe_spot;
};

// One variant of the close-up: everything but its screen starts hidden, as show() brings in what the
// first tool needs and the tools bring in the rest.
void build_variant(Transform& root, bool elephant, const VariantRefs& refs) {
    const std::string suffix = elephant ? "_elephant" : "";
    const Vec3 at = elephant ? layout::ABSCESS_ELEPHANT : layout::ABSCESS;
    GameObject* screen = node(elephant ? "ScreenElephant" : "Screen", &root);
    sprite(*screen, "Surgery/GumSurgery/screen" + suffix, CLOSE_UP_LAYER, SCREEN);
    Transform& s = screen->transform();
    if (elephant) sprite_node("Trunk", s, layout::TRUNK, "trunk", SCREEN_DETAIL, true);

    GameObject* abscess = sprite_node("Abscess", s, at, "abscess", ABSCESS, false);
    // Swells and settles when the cut opens it.
    auto* swell = abscess->add_component<STweenScale>();
    swell->tween_name = "abscess";
    swell->scale = {1.15f, 1.15f, 1.0f};
    swell->tween_time = 0.3f;
    swell->tween_type = engine::Ease::InOutSine;
    swell->loop_type = STweenSettings::LoopType::LoopPingPong;
    swell->loops = 2;
    *refs.abscess = abscess->get_component<engine::SpriteRenderer>();

    GameObject* cut_pivot = node("CutPivot", &s, at);
    cut_pivot->transform().set_local_scale({0.0f, 0.0f, 0.0f});
    cut_pivot->set_active(false);
    sprite_node("Cut", cut_pivot->transform(), {}, "cut", CUT, true);
    *refs.cut_pivot = &cut_pivot->transform();

    GameObject* pus_pivot = node("PusPivot", &s, at);
    pus_pivot->set_active(false);
    sprite_node("Pus", pus_pivot->transform(), {}, "pus", PUS, true);
    *refs.pus_pivot = &pus_pivot->transform();

    *refs.scalpel_gizmo = sprite_node("ScalpelGizmo", s, at, "scalpel_marker", MARKER, false);
    *refs.syringe_spot = sprite_node("SyringeSpot", s, at + layout::SYRINGE_SPOT_OFFSET, "syringe_spot", MARKER, false);

    GameObject* target = node("Target", &s, at);
    target->set_layer(TARGET_LAYER);
    target->add_component<engine::BoxCollider2D>()->set_size(layout::TARGET_SIZE);
    target->set_active(false);
    *refs.target_collider = target;

    screen->set_active(false);
    *refs.screen = screen;
}

}  // namespace

GumSurgery* build_gum_surgery() {
    GameObject* object = node("GumSurgery", nullptr, layout::CLOSE_UP);
    auto* gum = object->add_component<GumSurgery>();
    Transform& t = object->transform();
    build_variant(t, false,
                  {&gum->abscess, &gum->cut_pivot, &gum->pus_pivot, &gum->scalpel_gizmo, &gum->target_collider,
                   &gum->screen, &gum->syringe_spot});
    build_variant(
        t, true,
        {&gum->abscess_elephant, &gum->cut_pivot_elephant, &gum->pus_pivot_elephant, &gum->scalpel_gizmo_elephant,
         &gum->target_collider_elephant, &gum->screen_elephant, &gum->syringe_spot_elephant});
    object->set_active(false);
    return gum;
}

void add_syringe_parts(DentalTool& syringe) {
    Transform& t = syringe.transform();
    const int order = syringe.sprite_renderer ? syringe.sprite_renderer->sorting_order() + 1 : 6;
    // The fill empties downwards towards the plunger, from the pivot at the bottom of the barrel.
    GameObject* fill_pivot = node("FillPivot", &t, {0.0f, -0.45f, 0.0f});
    GameObject* fill = node("Fill", &fill_pivot->transform(), {0.0f, 0.4f, 0.0f});
    sprite(*fill, "Surgery/Tools/syringe_fill", "Tools", order);
    syringe.syringe_fill_pivot = fill_pivot;

    GameObject* pedal = node("Pedal", &t, {0.0f, -0.95f, 0.0f});
    sprite(*pedal, "Surgery/Tools/syringe_pedal", "Tools", order);
    auto* push = pedal->add_component<STweenMove>();
    push->tween_name = "plunger";
    push->relative = true;
    push->world_space = false;
    push->position = {0.0f, 0.5f, 0.0f};
    push->tween_time = 1.5f;
    push->tween_type = engine::Ease::InOutSine;
    syringe.syringe_pedal = pedal;

    const Vec3 tip = syringe.apply_pivot ? syringe.apply_pivot->local_position() : Vec3{};
    GameObject* puncture = node("PunctureSpot", &t, tip);
    sprite(*puncture, "Surgery/Tools/syringe_puncture", "Tools", order + 1);
    puncture->set_active(false);
    syringe.syringe_puncture_spot = puncture;
}

void add_cottonwool_pieces(DentalTool& dish) {
    const int order = dish.sprite_renderer ? dish.sprite_renderer->sorting_order() + 1 : 6;
    for (int i = 0; i < layout::COTTONWOOL_PIECES; ++i) {
        GameObject* object = node("CottonwoolPiece" + std::to_string(i + 1), &dish.transform(),
                                  {(static_cast<float>(i % 3) - 1.0f) * 0.32f, i < 3 ? 0.16f : -0.16f, 0.0f});
        object->set_layer(TOOL_LAYER);
        object->add_component<engine::BoxCollider2D>()->set_size({0.3f, 0.3f});
        auto* piece = object->add_component<DentalTool>();
        piece->tool_type = DentalToolType::Cottonwool;
        piece->applied_at_move = true;
        piece->applied_to_target = true;
        piece->sprite_renderer = sprite(*object, "Surgery/Tools/cottonwool_piece", "Tools", order);
        piece->apply_pivot = &node("ApplyPivot", &object->transform())->transform();
        GameObject* soaked = node("Soaked", &object->transform());
        piece->used_sprite_renderer = sprite(*soaked, "Surgery/Tools/cottonwool_piece_soaked", "Tools", order + 1);
        piece->used_sprite_renderer->set_color({1.0f, 1.0f, 1.0f, 0.0f});
    }
}

}  // namespace content
