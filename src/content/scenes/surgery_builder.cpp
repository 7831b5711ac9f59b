#include "content/scenes/surgery_builder.h"

#include <array>
#include <string>
#include <vector>

#include "content/scenes/gum_surgery_builder.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/surgery_layout.h"
#include "content/templates/content_layers.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/gum_surgery.h"
#include "dental/treatment.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "presentation/tween/stween_move.h"
#include "presentation/tween/stween_rotate_euler.h"
#include "presentation/tween/stween_scale.h"

namespace content {

namespace {

namespace layout = surgery_layout;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using enum DentalToolType;

// How a tool is applied: the flag sets the tool handling needs of each kind.
enum class Use {
    AtDropOnPatient,  // napkin, upper and lower braces
    XRay,             // moved over the patient, acts when dropped after finding the target
    Garbage,          // the tweezers
    SurgeryTarget,    // the gum-surgery tools
    WhileMoving,      // tooth tools, forceps, sucker, brace pieces
    Holder,           // the bowl and the holders of veneers, braces and cotton wool: never dragged themselves
};

struct TrayEntry {
    const char* name;
    DentalToolType type;
    Vec2 size;  // the sprite's size in world units
    Use use;
};

// Every tool of the tray in tray order, which is also the order get_by_name searches.
constexpr std::array<TrayEntry, 21> TRAY_TOOLS{{
    {"Napkin", Napkin, {1.3f, 1.1f}, Use::AtDropOnPatient},
    {"Drill", Drill, {0.5f, 1.7f}, Use::WhileMoving},
    {"Rinse", Rinse, {0.7f, 1.5f}, Use::WhileMoving},
    {"Spoon", Spoon, {0.4f, 1.6f}, Use::WhileMoving},
    {"Sucker", Sucker, {0.5f, 1.7f}, Use::WhileMoving},
    {"Ultrasound", Ultrasound, {0.45f, 1.7f}, Use::WhileMoving},
    {"Ultraviolet", Ultraviolet, {0.7f, 1.6f}, Use::WhileMoving},
    {"Tweezers", Tweezers, {0.4f, 1.6f}, Use::Garbage},
    {"Brush", Brush, {0.4f, 1.7f}, Use::WhileMoving},
    {"Antiseptic", Antiseptic, {0.7f, 1.5f}, Use::WhileMoving},
    {"Forceps", Forceps, {0.6f, 1.7f}, Use::WhileMoving},
    {"Gel", Gel, {0.7f, 1.5f}, Use::WhileMoving},
    {"Veneer", Veneer, {6.4f, 2.4f}, Use::Holder},
    {"Braces", Braces, {2.6f, 0.8f}, Use::Holder},
    {"Syringe", Syringe, {0.5f, 1.7f}, Use::SurgeryTarget},
    {"Scalpel", Scalpel, {0.35f, 1.6f}, Use::SurgeryTarget},
    {"Cottonwool", Cottonwool, {1.0f, 0.8f}, Use::Holder},
    {"AntisepticSurgery", AntisepticSurgery, {0.7f, 1.5f}, Use::SurgeryTarget},
    {"BracesUp", BracesUp, {2.5f, 0.5f}, Use::AtDropOnPatient},
    {"BracesDown", BracesDown, {2.5f, 0.5f}, Use::AtDropOnPatient},
    {"Bowl", Bowl, {1.4f, 0.9f}, Use::Holder},
}};

constexpr int TOOL_ORDER = 5;

std::string lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

engine::SpriteRenderer* tool_sprite(GameObject& object, const std::string& sprite, int order = TOOL_ORDER) {
    auto* renderer = object.add_component<engine::SpriteRenderer>();
    renderer->set_sprite(sprite);
    renderer->set_sorting_layer_name("Tools");
    renderer->set_sorting_order(order);
    return renderer;
}

void set_flags(DentalTool& tool, Use use) {
    tool.applied_at_drop = use == Use::AtDropOnPatient || use == Use::XRay;
    tool.applied_at_move =
        use == Use::XRay || use == Use::Garbage || use == Use::SurgeryTarget || use == Use::WhileMoving;
    tool.applied_to_character = use == Use::AtDropOnPatient;
    tool.applied_to_garbage = use == Use::Garbage;
    tool.applied_to_target = use == Use::SurgeryTarget;
}

// The little shake of a tool touched out of turn.
STween* wrong_tool_shake(GameObject& object) {
    auto* shake = object.add_component<STweenMove>();
    shake->tween_name = "wrong_tool";
    shake->relative = true;
    shake->world_space = false;
    shake->position = {0.08f, 0.0f, 0.0f};
    shake->tween_time = 0.05f;
    shake->tween_type = engine::Ease::InOutSine;
    shake->loop_type = STweenSettings::LoopType::LoopPingPong;
    shake->loops = 2;
    return shake;
}

// A tool object with its sprite, flags and working point; pickable ones get a collider on the tool layer.
DentalTool* make_tool(const std::string& name, Transform& parent, DentalToolType type, Vec2 size, Use use,
                      const std::string& sprite) {
    GameObject* object = node(name, &parent);
    object->set_layer(TOOL_LAYER);
    auto* tool = object->add_component<DentalTool>();
    tool->tool_type = type;
    set_flags(*tool, use);
    tool->sprite_renderer = tool_sprite(*object, sprite);
    tool->shines = use != Use::Holder;
    if (use != Use::Holder || type == Bowl) object->add_component<engine::BoxCollider2D>()->set_size(size);
    // Long tools work just past their tip, outside their own collider, so a test at the working point finds
    // what the tool touches (the spoon looks for the bowl there), and tilt while held; flat ones work at
    // their middle.
    const bool long_tool = size.y > size.x * 1.5f;
    tool->apply_pivot =
        &node("ApplyPivot", &object->transform(), {0.0f, long_tool ? size.y * 0.5f + 0.05f : 0.0f, 0.0f})->transform();
    if (long_tool) tool->apply_rotation_euler = {0.0f, 0.0f, 25.0f};
    if (use != Use::Holder) tool->wrong_tool_feedback_tween = wrong_tool_shake(*object);
    return tool;
}

// What a tooth tool shows while it works on a tooth: the sprite, and whether it comes out of the tip
// (spray, light) or sits on the tooth at the working point (foam, bubbles, dust).
struct ApplyEffect {
    const char* sprite;
    bool from_tip;
};

const ApplyEffect* apply_effect_of(DentalToolType type) {
    static constexpr ApplyEffect SPRAY{"spray", true}, LIGHT{"light_cone", true}, FOAM{"foam", false},
        BUBBLES{"bubbles", false}, DUST{"dust", false};
    switch (type) {
        case Rinse:
            return &SPRAY;
        case Ultraviolet:
            return &LIGHT;
        case Brush:
            return &FOAM;
        case Antiseptic:
        case Gel:
            return &BUBBLES;
        case Drill:
        case Ultrasound:
            return &DUST;
        default:
            return nullptr;
    }
}

// Hidden until the tool touches a tooth; it throbs gently while shown.
void add_apply_effect(DentalTool& tool, float tip) {
    const ApplyEffect* effect = apply_effect_of(tool.tool_type);
    if (!effect) return;
    GameObject* object = node("ApplyEffect", &tool.transform(), {0.0f, effect->from_tip ? tip - 0.2f : tip, 0.0f});
    tool_sprite(*object, std::string("Surgery/Effects/") + effect->sprite, TOOL_ORDER + 2);
    auto* throb = object->add_component<STweenScale>();
    throb->tween_name = "throb";
    throb->scale = {1.15f, 1.15f, 1.0f};
    throb->tween_time = 0.2f;
    throb->tween_type = engine::Ease::InOutSine;
    throb->loop_type = STweenSettings::LoopType::LoopPingPong;
    throb->loops = 0;
    throb->auto_start_on_enable = true;
    object->set_active(false);
    tool.effect_on_apply = object;
}

// The spoon carries its filling; the tweezers close on what they hold; the forceps' jaws work.
void add_tool_parts(DentalTool& tool) {
    Transform& t = tool.transform();
    const float tip = tool.apply_pivot ? tool.apply_pivot->local_position().y : 0.0f;
    add_apply_effect(tool, tip);
    switch (tool.tool_type) {
        case Spoon: {
            GameObject* filling = node("Filling", &t, {0.0f, tip, 0.0f});
            tool_sprite(*filling, "Surgery/Tools/spoon_filling", TOOL_ORDER + 1);
            filling->set_active(false);
            tool.effect = filling;
            break;
        }
        case Tweezers: {
            GameObject* closed = node("Closed", &t);
            tool_sprite(*closed, "Surgery/Tools/tweezers_closed");
            closed->set_active(false);
            tool.closed_state = closed;
            break;
        }
        case Forceps: {
            tool.forceps_pivot = &node("ForcepsPivot", &t, {0.0f, tip, 0.0f})->transform();
            GameObject* visual = node("Visual", &t, {0.0f, tip - 0.2f, 0.0f});
            tool.visual = visual;
            for (const float side : {-1.0f, 1.0f}) {
                GameObject* jaw =
                    node(side < 0.0f ? "JawLeft" : "JawRight", &visual->transform(), {side * 0.1f, 0.0f, 0.0f});
                tool_sprite(*jaw, "Surgery/Tools/forceps_jaw", TOOL_ORDER + 1);
                auto* work = jaw->add_component<STweenRotateEuler>();
                work->tween_name = "jaw";
                work->end_rotation = {0.0f, 0.0f, side * 12.0f};
                work->tween_time = 0.15f;
                work->tween_type = engine::Ease::InOutSine;
            }
            break;
        }
        default:
            break;
    }
}

// The veneer holder's slots, where the veneers made from the patient's teeth wait: one for each tooth a
// patient has, in two rows of six as wide apart as the teeth in the chair.
void add_veneer_slots(DentalTool& holder) {
    GameObject* visual = node("Visual", &holder.transform());
    holder.visual = visual;
    const int per_row = layout::VENEER_SLOTS / 2;
    for (int i = 0; i < layout::VENEER_SLOTS; ++i) {
        const float x = (static_cast<float>(i % per_row) - (per_row - 1) * 0.5f) * layout::VENEER_SLOT_SPACING;
        const float y = i < per_row ? layout::VENEER_ROW_OFFSET : -layout::VENEER_ROW_OFFSET;
        node("Slot" + std::to_string(i + 1), &visual->transform(), {x, y, 0.0f});
    }
}

// One brace per tooth, dragged one by one onto the teeth; shown with the holder.
void add_brace_pieces(DentalTool& holder) {
    const int per_row = layout::BRACE_PIECES / 2;
    for (int i = 0; i < layout::BRACE_PIECES; ++i) {
        const int column = i % per_row;
        const float x = (static_cast<float>(column) - (per_row - 1) * 0.5f) * 0.4f;
        const float y = i < per_row ? 0.2f : -0.2f;
        const std::string name = (i < 9 ? "Brace0" : "Brace") + std::to_string(i + 1);
        DentalTool* piece =
            make_tool(name, holder.transform(), Braces, {0.32f, 0.32f}, Use::WhileMoving, "Surgery/Tools/brace");
        piece->transform().set_local_position({x, y, 0.0f});
        piece->sprite_renderer->set_sorting_order(TOOL_ORDER + 1);
        piece->shines = false;
    }
}

std::vector<engine::Ref<Transform>> slot_row(Transform& tray, const char* name, int count, float spacing) {
    GameObject* row = node(name, &tray);
    std::vector<engine::Ref<Transform>> slots;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        slots.emplace_back(&node("Slot" + std::to_string(i + 1), &row->transform(), {x, 0.0f, 0.0f})->transform());
    }
    return slots;
}

STweenMove* slide(GameObject& object, Vec3 to, const char* name, bool on_enable) {
    auto* move = object.add_component<STweenMove>();
    move->tween_name = name;
    move->world_space = true;
    move->position = to;
    move->tween_time = 0.5f;
    move->tween_type = engine::Ease::OutQuad;
    move->auto_start_on_enable = on_enable;
    return move;
}

// Off screen to the right; slides in whenever it is shown and back when hidden.
DentalPlate* make_plate() {
    GameObject* object = node(std::string(GARBAGE_PLATE), nullptr, layout::PLATE_HIDDEN);
    object->set_layer(PLATE_LAYER);
    tool_sprite(*object, "Surgery/Tray/plate", 1);
    // The plate rests on a little table that comes in with it.
    GameObject* stand = node("Stand", &object->transform(), {0.0f, layout::PLATE_STAND_TOP, 0.0f});
    tool_sprite(*stand, "Surgery/Tray/stand", 0);
    object->add_component<engine::BoxCollider2D>()->set_size({1.6f, 1.0f});
    auto* plate = object->add_component<DentalPlate>();
    for (int i = 0; i < layout::PLATE_PLACEMENTS; ++i) {
        const float x = (static_cast<float>(i % 3) - 1.0f) * 0.45f;
        const float y = i < 3 ? 0.12f : -0.12f;
        plate->placements.emplace_back(
            &node("Placement" + std::to_string(i + 1), &object->transform(), {x, y, 0.0f})->transform());
    }
    slide(*object, layout::PLATE_SHOWN, "appear", true);
    object->set_active(false);
    return plate;
}

// Beside the patient, not in the tray: it slides in when its step shows it and away once it found its target.
DentalTool* make_xray_tool() {
    GameObject* holder = node("XRayTool", nullptr);
    DentalTool* tool = make_tool("XRay", holder->transform(), XRay, {1.6f, 1.6f}, Use::XRay, "Surgery/Tools/xray");
    tool->transform().set_position(layout::XRAY_HIDDEN);
    slide(tool->game_object(), layout::XRAY_SHOWN, "appear_tween", true);
    tool->game_object().set_active(false);
    return tool;
}

}  // namespace

Treatment* build_surgery() {
    GameObject* tray_object = node(std::string(TRAY), nullptr, layout::TRAY_HIDDEN);
    tool_sprite(*tray_object, "Surgery/Tray/tray", 0);
    auto* tray = tray_object->add_component<DentalTools>();
    Transform& t = tray_object->transform();
    tray->tool_placements3 = slot_row(t, "ToolPlacements3", 3, layout::SLOT_SPACING3);
    tray->tool_placements2 = slot_row(t, "ToolPlacements2", 2, layout::SLOT_SPACING2);
    for (const TrayEntry& entry : TRAY_TOOLS) {
        DentalTool* tool =
            make_tool(entry.name, t, entry.type, entry.size, entry.use, "Surgery/Tools/" + lower(entry.name));
        add_tool_parts(*tool);
        if (entry.type == Veneer) add_veneer_slots(*tool);
        if (entry.type == Braces) add_brace_pieces(*tool);
        if (entry.type == Syringe) add_syringe_parts(*tool);
        if (entry.type == Cottonwool) add_cottonwool_pieces(*tool);
        if (entry.type == Bowl) tool->transform().set_local_position(layout::BOWL);
        tray->tools.emplace_back(tool);
    }
    tray->tools.emplace_back(make_xray_tool());
    tray->garbage_plate = make_plate();
    tray->tray_tween = slide(*tray_object, layout::TRAY_SHOWN, "tray", false);

    auto* treatment = node("Treatment", nullptr)->add_component<Treatment>();
    treatment->tools = tray;
    treatment->gum_surgery = build_gum_surgery();
    return treatment;
}

}  // namespace content
