// The surgery half of TouchController: picking the asked tool, dragging it, what it does to what lies
// under its working point, and letting it go.
#include <cmath>

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/detail/world_state.h"
#include "dental/gum_surgery_tools.h"
#include "dental/patient.h"
#include "dental/tool_tutorial.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "engine/input/fingers.h"
#include "engine/physics/collider_2d.h"
#include "presentation/audio/sfx.h"
#include "presentation/audio/sfx_component.h"
#include "presentation/tween/stween_system.h"
#include "world/s.h"
#include "world/state_system.h"
#include "world/world_authoring.h"

namespace Vesper::World {

namespace {

constexpr float CIRCLE_TOOL_RADIUS = 0.5f;
constexpr float FORCEPS_RADIUS = 0.25f;
constexpr float RETURN_SECONDS = 0.25f;
constexpr float APPLY_EFFECT_SECONDS = 0.25f;

bool in_state(GameState state) { return dental_detail::game_state_is(state); }

engine::Vec3 working_point(DentalTool& tool) {
    return tool.apply_pivot ? tool.apply_pivot->position() : tool.transform().position();
}

Tooth* tooth_of(const engine::Collider2D* hit) { return hit ? hit->game_object().get_component<Tooth>() : nullptr; }

void play_clip(engine::AudioClipPtr SFXComponent::*clip) {
    if (SFXComponent* sounds = SFX::component()) SFX::play_once(sounds->*clip);
}

float now() { return static_cast<float>(engine::clock().time()); }

}  // namespace

Treatment* TouchController::treatment() const {
    WorldAuthoring* world = S::world();
    return world ? world->treatment.get() : nullptr;
}

Patient* TouchController::current_patient() const {
    Treatment* current = treatment();
    return current ? current->patient.get() : nullptr;
}

bool TouchController::is_treatment_patient(const engine::Collider2D* hit) const {
    Patient* patient = current_patient();
    return hit && patient && hit->game_object().get_component_in_parent<Patient>() == patient;
}

void TouchController::pick_tool(DentalTool& tool) {
    STweenSystem::stop(_return_tween_id);
    drag_tool = &tool;
    drag_tool_pick_position = tool.transform().position();
    if (tool.activated) tool.start_effect();
    if (tool.tool_type == DentalToolType::XRay)
        if (Patient* patient = current_patient(); patient && patient->xray) patient->xray->set_active(true);
    tool.tween_to_apply_position();
    if (Treatment* current = treatment(); current && current->tool_tutorial) current->tool_tutorial->show(false);
    SFX::click_positive();
    SFX::tool_loop(tool.tool_type);
}

bool TouchController::try_apply_tool() {
    DentalTool* tool = drag_tool.get();
    Treatment* current = treatment();
    if (!tool || !current) return false;
    if (tool->tool_type == DentalToolType::XRay && tool->target_found) {
        current->xray_target_found();
        return true;
    }
    if (tool->applied_to_character &&
        is_treatment_patient(raycast_point(working_point(*tool), character_hit_mask, true).get())) {
        current->apply_tool();
        return true;
    }
    return false;
}

void TouchController::drop_tool(bool immediately) {
    DentalTool* tool = drag_tool.get();
    if (!tool) {
        // The piece went away with its placement (a veneer or brace consumed): nothing returns.
        drag_tool = nullptr;
        StateSystem::change_state(GameState::TreatmentDropTool);
        StateSystem::change_state(GameState::TreatmentPickTool);
        return;
    }
    SFX::short_swoosh();
    SFX::stop_tool_loop(tool->tool_type);
    if (Patient* patient = current_patient()) patient->show_uv_overlay(false);

    if (tool->tool_type == DentalToolType::Cottonwool && tool->use_health >= gum_surgery_tools::COTTONWOOL_TO_PLATE) {
        tool->tween_to_default_position();
        gum_surgery_tools::put_on_plate(*tool, treatment());
        drag_tool = nullptr;
        StateSystem::change_state(GameState::TreatmentDropTool);
        StateSystem::change_state(GameState::TreatmentPickTool);
        return;
    }
    if (tool->applied_at_drop && try_apply_tool()) {
        // The tool stays where it was dropped; the treatment moves the game on.
        if (DentalTool* still = drag_tool.get()) {
            still->stop_effect();
            still->tween_to_default_position();
            drag_tool = nullptr;
        }
        return;
    }
    if (tool->tool_type == DentalToolType::XRay)
        if (Patient* patient = current_patient(); patient && patient->xray) patient->xray->set_active(false);
    // The spoon keeps its filling (and whether it is loaded) for the next pick.
    if (tool->tool_type != DentalToolType::Spoon) tool->stop_effect();
    tool->tween_to_default_position();
    drag_tool = nullptr;
    if (immediately) {
        StateSystem::change_state(GameState::TreatmentDropTool);
        StateSystem::change_state(GameState::TreatmentPickTool);
        return;
    }
    _return_tween_id = STweenSystem::move(&tool->transform(), tool->transform().position(), drag_tool_pick_position,
                                          true, RETURN_SECONDS)
                           .set_on_complete([] { StateSystem::change_state(GameState::TreatmentPickTool); })
                           .id();
    StateSystem::change_state(GameState::TreatmentDropTool);
}

void TouchController::check_screen_edge() {
    DentalTool* tool = drag_tool.get();
    engine::Camera* cam = camera();
    const engine::Finger* finger = engine::fingers().find(current_finger);
    if (!tool || !cam || !finger) return;
    const float x = cam->screen_to_viewport_point({finger->screen_position.x, finger->screen_position.y, 0.0f}).x;
    tool->rotate_to_default_position(tool->reverse_rotation ? 1.0f - x : x);
}

void TouchController::apply_at_move(DentalTool& tool, engine::Vec3 drag) {
    Treatment* current = treatment();
    if (!current || !tool.applied_at_move) return;
    const engine::Vec3 point = working_point(tool);
    if (!tool.activated) {
        // An empty spoon only looks for the bowl.
        if (tool.tool_type == DentalToolType::Spoon) spoon_over_tray_tool(tool, point);
        return;
    }
    switch (tool.tool_type) {
        case DentalToolType::Rinse:
        case DentalToolType::Ultraviolet:
        case DentalToolType::Antiseptic:
            apply_circle_tool(tool, *current, point, drag);
            return;
        case DentalToolType::Sucker:
            if (is_treatment_patient(raycast_point(point, character_hit_mask, true).get())) current->apply_tool();
            return;
        case DentalToolType::XRay:
            apply_xray(tool, *current, point, drag);
            return;
        default:
            break;
    }
    if (tool.applied_to_garbage) {
        apply_to_garbage(tool, *current, point);
    } else if (tool.applied_to_target) {
        if (!tool.target_found && raycast_point(point, target_hit_mask, true))
            gum_surgery_tools::apply(*this, tool, *current, {drag.x, drag.y});
    } else {
        apply_to_tooth(tool, *current, point, drag);
    }
}

void TouchController::apply_circle_tool(DentalTool& tool, Treatment& current, engine::Vec3 point, engine::Vec3 drag) {
    for (const engine::Ref<engine::Collider2D>& hit : raycast_circle(point, CIRCLE_TOOL_RADIUS, tooth_hit_mask, true)) {
        Tooth* tooth = tooth_of(hit.get());
        if (!tooth) return;
        // The spray, light or bubbles show over teeth as they do for the tools that work one tooth at a time.
        last_apply_time = now();
        if (tool.effect_on_apply) tool.effect_on_apply->set_active(true);
        current.try_treat_tooth(*tooth, tool, {drag.x, drag.y});
    }
}

void TouchController::apply_xray(DentalTool& tool, Treatment& current, engine::Vec3 point, engine::Vec3 drag) {
    if (tool.target_found) {
        tool.transform().set_position(tool.transform().position() - drag);
        return;
    }
    if (!is_treatment_patient(raycast_point(point, character_hit_mask, true).get())) return;
    Patient* patient = current.patient.get();
    if (!patient || !patient->xray_mask || !patient->xray_target) return;
    patient->xray_mask->set_position(point);
    if (!raycast_point(patient->xray_target->position(), xray_hit_mask, true)) return;
    tool.target_found = true;
    drop_tool(false);
}

void TouchController::apply_to_garbage(DentalTool& tool, Treatment& current, engine::Vec3 point) {
    if (!tool.target_found) {
        const engine::Ref<engine::Collider2D> garbage = raycast_point(point, garbage_hit_mask, true);
        if (!garbage) return;
        tool.pick_garbage(garbage->game_object().transform());
        if (current.tools) current.tools->show_garbage_plate(true);
        return;
    }
    const engine::Ref<engine::Collider2D> hit = raycast_point(point, plate_hit_mask, true);
    if (!hit) return;
    DentalPlate* plate = hit->game_object().get_component_in_parent<DentalPlate>();
    if (!plate && current.tools) plate = current.tools->garbage_plate.get();
    if (!plate) return;
    if (tool.tool_type == DentalToolType::Forceps) {
        tool.drop_tooth(*plate);
        tool.applied_to_garbage = false;
        if (Tooth* tooth = tool.treated_tooth.get()) current.tooth_removed(*tooth);
    } else {
        play_clip(&SFXComponent::tweezers_remove);
        tool.drop_garbage(*plate);
        current.garbage_removed();
    }
}

Tooth* TouchController::forceps_tooth_near(engine::Vec3 point) {
    const auto hits = raycast_circle(point, FORCEPS_RADIUS, tooth_hit_mask, true);
    for (const engine::Ref<engine::Collider2D>& hit : hits)
        if (Tooth* tooth = tooth_of(hit.get()); tooth && tooth->should_be_forcepsed) return tooth;
    return hits.empty() ? nullptr : tooth_of(hits.back().get());
}

bool TouchController::spoon_over_tray_tool(DentalTool& spoon, engine::Vec3 point) {
    // The spoon's own collider may lie under its working point and hide the bowl below it: look past it.
    DentalTool* tool = nullptr;
    for (const engine::Ref<engine::Collider2D>& hit : raycast_point_all(point, tool_hit_mask, true)) {
        DentalTool* found = hit ? hit->game_object().get_component_in_parent<DentalTool>() : nullptr;
        if (found && found != &spoon) {
            tool = found;
            break;
        }
    }
    if (!tool) return false;
    if (tool->game_object().name() == "Bowl") {
        spoon.activated = true;
        spoon.reset_tool_load();
        spoon.start_effect();
        play_clip(&SFXComponent::spoon_start);
    }
    return true;
}

void TouchController::apply_to_tooth(DentalTool& tool, Treatment& current, engine::Vec3 point, engine::Vec3 drag) {
    Tooth* tooth = nullptr;
    if (tool.tool_type == DentalToolType::Forceps) {
        tooth = forceps_tooth_near(point);
    } else if (tool.tool_type == DentalToolType::Spoon && spoon_over_tray_tool(tool, point)) {
        return;
    }
    if (!tooth) tooth = tooth_of(raycast_point(point, tooth_hit_mask, true).get());
    if (!tooth) return;
    last_apply_time = now();
    if (tool.effect_on_apply) tool.effect_on_apply->set_active(true);
    current.try_treat_tooth(*tooth, tool, {drag.x, drag.y});
}

void TouchController::update_treatment() {
    Patient* patient = current_patient();
    if (!patient) return;
    DentalTool* tool = drag_tool.get();
    patient->set_follow_eyes(tool != nullptr);
    if (!tool) {
        show_tutorial_when_idle(*treatment());
        return;
    }
    if (tool->effect_on_apply && now() - last_apply_time > APPLY_EFFECT_SECONDS) {
        tool->effect_on_apply->set_active(false);
        tool->stop_using_forceps();
    }
    if (current_finger) patient->eye_point = tool->transform().position();
    if (in_state(GameState::TreatmentToolComplete)) {
        drop_tool(false);
        return;
    }
    if (in_state(GameState::TreatmentApplyTool) && tool->tool_type == DentalToolType::Ultraviolet) {
        patient->show_uv_overlay(false);
        const engine::Ref<engine::Collider2D> hit = raycast_point(working_point(*tool), character_hit_mask, true);
        if (Patient* under = hit ? hit->game_object().get_component_in_parent<Patient>() : nullptr)
            under->show_uv_overlay(true);
    }
}

}  // namespace Vesper::World
