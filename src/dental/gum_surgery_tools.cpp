#include "dental/gum_surgery_tools.h"

#include <algorithm>
#include <cmath>

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/detail/model_support.h"
#include "dental/gum_surgery.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "engine/physics/collider_2d.h"
#include "presentation/audio/sfx.h"
#include "presentation/tween/stween_system.h"
#include "presentation/utils/num_utils.h"
#include "ui/ui_system.h"
#include "world/game_chains.h"

namespace gum_surgery_tools {

namespace {

using dental_detail::is_done;
using Vesper::World::EffectSystem;
using Vesper::World::TouchController;
using Vesper::World::UISystem;

// The cut opens by this share of the vertical distance the scalpel moves over it.
constexpr float CUT_PER_STROKE = 0.5f;
// Past this opening the marker of where to cut is no longer needed.
constexpr float SCALPEL_GIZMO_HIDDEN_FROM = 0.2f;
// Soaking and closing speeds, per second over the target.
constexpr float SOAK_SPEED = 0.5f;
constexpr float PUS_PER_SOAK = 0.35f;
constexpr float CLOSE_SPEED = 0.5f;
constexpr float PLATE_HIDE_DELAY = 0.5f;

engine::Vec3 working_point(const DentalTool& tool) {
    return tool.apply_pivot ? tool.apply_pivot->position() : tool.transform().position();
}

void set_uniform_scale(engine::Transform& transform, float scale) { transform.set_local_scale({scale, scale, scale}); }

void inject(TouchController& touch, DentalTool& syringe, Treatment& treatment, GumSurgery& gum) {
    syringe.target_found = true;
    if (engine::GameObject* spot = gum.chosen().syringe_spot) spot->set_active(false);
    // The syringe stays where it went in until the injection is over; the finger moves nothing meanwhile.
    touch.drag_tool = nullptr;
    SFX::tool_loop(DentalToolType::Syringe);
    UISystem::tool_progress(1.0f, false);
    engine::Ref<TouchController> touch_ref(&touch);
    engine::Ref<DentalTool> syringe_ref(&syringe);
    engine::Ref<Treatment> treatment_ref(&treatment);
    engine::Ref<GumSurgery> gum_ref(&gum);
    syringe.syringe_animation([touch_ref, syringe_ref, treatment_ref, gum_ref] {
        TouchController* controller = touch_ref.get();
        DentalTool* tool = syringe_ref.get();
        Treatment* current = treatment_ref.get();
        if (!controller || !tool || !current) return;
        if (GumSurgery* surgery = gum_ref.get())
            if (engine::GameObject* target = surgery->chosen().target_collider) target->set_active(true);
        controller->drag_tool = tool;
        EffectSystem::show_confetti_at(working_point(*tool));
        controller->drop_tool(false);
        current->tool_treatment_complete();
    });
}

void cut(DentalTool& scalpel, Treatment& treatment, GumSurgery& gum, engine::Vec2 drag) {
    const GumSurgeryVariant variant = gum.chosen();
    if (!variant.cut_pivot) return;
    const float before = variant.cut_pivot->local_scale().y;
    const float opening = std::min(std::fabs(drag.y * CUT_PER_STROKE) + before, 1.0f);
    // The cutting sound starts with the cut, not in every frame the scalpel rests on the closed gum.
    if (before <= NumUtils::EPSILON && opening > before) SFX::tool_loop(DentalToolType::Scalpel);
    if (before > SCALPEL_GIZMO_HIDDEN_FROM && variant.scalpel_gizmo)
        if (auto* marker = variant.scalpel_gizmo->get_component<engine::SpriteRenderer>()) marker->set_enabled(false);
    set_uniform_scale(*variant.cut_pivot, opening);
    UISystem::tool_progress(opening, false);
    if (!is_done(opening)) return;
    EffectSystem::show_confetti_at(scalpel.transform().position());
    gum.show_pus();
    treatment.tool_treatment_complete();
}

void soak(TouchController& touch, DentalTool& piece, Treatment& treatment, GumSurgery& gum) {
    DentalTools* tools = treatment.tools.get();
    DentalTool* tray_tool = tools ? tools->get_by_name("cottonwool") : nullptr;
    if (!tray_tool) return;
    const float strength = engine::clock().delta_time() * SOAK_SPEED;
    const float soaked = piece.use_cottonwool(strength);
    if (soaked < 1.0f) {
        tray_tool->use_health = std::min(tray_tool->use_health + strength * PUS_PER_SOAK, 1.0f);
        UISystem::tool_progress(tray_tool->use_health, false);
        if (engine::Transform* pus = gum.chosen().pus_pivot) set_uniform_scale(*pus, 1.0f - tray_tool->use_health);
    } else {
        tools->show_garbage_plate(true);
    }
    const engine::Vec3 confetti_at = piece.transform().position();
    if (is_done(piece.use_health)) touch.drop_tool(false);
    if (!is_done(tray_tool->use_health)) return;
    EffectSystem::show_confetti_at(confetti_at);
    piece.use_health = 1.0f;
    if (touch.drag_tool.get() == &piece) touch.drop_tool(false);
    treatment.tool_treatment_complete();
    engine::Ref<DentalTools> tools_ref(tools);
    STweenSystem::delayed_call(&treatment.game_object(), PLATE_HIDE_DELAY, [tools_ref] {
        if (tools_ref) tools_ref->show_garbage_plate(false);
    });
}

void close(DentalTool& antiseptic, Treatment& treatment, GumSurgery& gum) {
    antiseptic.start_effect();
    engine::Transform* cut_pivot = gum.chosen().cut_pivot;
    if (!cut_pivot) return;
    const float closed = 1.0f - cut_pivot->local_scale().y;
    if (closed <= NumUtils::EPSILON) SFX::tool_loop(DentalToolType::AntisepticSurgery);
    const float progress = std::min(engine::clock().delta_time() * CLOSE_SPEED + closed, 1.0f);
    set_uniform_scale(*cut_pivot, 1.0f - progress);
    UISystem::tool_progress(progress, false);
    if (!is_done(progress)) return;
    EffectSystem::show_confetti_at(antiseptic.transform().position());
    treatment.tool_treatment_complete();
    gum.hide();
}

}  // namespace

void apply(TouchController& touch, DentalTool& tool, Treatment& treatment, engine::Vec2 drag) {
    GumSurgery* gum = treatment.gum_surgery.get();
    if (!gum) return;
    switch (tool.tool_type) {
        case DentalToolType::Syringe:
            inject(touch, tool, treatment, *gum);
            return;
        case DentalToolType::Scalpel:
            cut(tool, treatment, *gum, drag);
            return;
        case DentalToolType::Cottonwool:
            soak(touch, tool, treatment, *gum);
            return;
        case DentalToolType::AntisepticSurgery:
            close(tool, treatment, *gum);
            return;
        default:
            return;
    }
}

void put_on_plate(DentalTool& piece, Treatment* treatment) {
    if (auto* collider = piece.game_object().get_component<engine::Collider2D>()) collider->set_enabled(false);
    DentalTools* tools = treatment ? treatment->tools.get() : nullptr;
    if (!tools || !tools->garbage_plate) return;
    tools->show_garbage_plate(true);
    tools->garbage_plate->add_garbage(piece.transform());
}

}  // namespace gum_surgery_tools
