#include "dental/tool_tutorial.h"

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/gum_surgery.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "engine/math/saturating.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "presentation/tween/stween_system.h"
#include "world/s.h"
#include "world/world_authoring.h"

namespace {

Treatment* world_treatment() {
    Vesper::World::WorldAuthoring* world = Vesper::World::S::world();
    return world ? world->treatment.get() : nullptr;
}

// The entry the treatment works on, when it asks for a tool: between groups (the "next" entry) and after
// the last one there is nothing to point at.
const Vesper::World::TreatmentToolData* asked_entry(const Treatment& treatment) {
    const auto& steps = treatment.procedure.tool_sequence;
    const int32_t index = treatment.tool_index;
    if (!treatment.next_tool || treatment.is_treatment_complete || index < 0 ||
        index >= static_cast<int32_t>(steps.size()))
        return nullptr;
    const auto& entry = steps[static_cast<size_t>(index)];
    return entry.tool_name == "next" ? nullptr : &entry;
}

// Where a gum-surgery tool works on the chosen variant of the close-up; nullptr without one.
const engine::Transform* gum_surgery_point(const Treatment& treatment, DentalToolType type) {
    const GumSurgery* gum = treatment.gum_surgery.get();
    if (!gum) return nullptr;
    switch (type) {
        case DentalToolType::Syringe:
            return gum->syringe_point();
        case DentalToolType::Scalpel:
            return gum->scalpel_point();
        case DentalToolType::Cottonwool:
            return gum->cottonwool_point();
        default:
            return nullptr;
    }
}

// The part of the patient a tool without teeth works on: the chest for the napkin, the next piece of food
// for the tweezers, the mouth for everything else (the patient's own position is the seat).
engine::Vec3 patient_target(const Patient& patient, const DentalTool& tool) {
    if (tool.tool_type == DentalToolType::Napkin && patient.napkin_placement)
        return patient.napkin_placement->transform().position();
    if (tool.tool_type == DentalToolType::Tweezers) {
        const engine::Transform* mouth_garbage =
            patient.garbage_object ? &patient.garbage_object->transform() : nullptr;
        for (const auto& item : patient.garbage)
            if (item && item->parent() == mouth_garbage && item->game_object().active_in_hierarchy())
                return item->position();
    }
    if (patient.teeth_object) return patient.teeth_object->transform().position();
    return patient.transform().position();
}

}  // namespace

void ToolTutorial::show(bool f) {
    STweenSystem::stop(_tutorial_tween_id);
    if (!f || !tutorial_finger) {
        hide_finger();
        return;
    }
    Treatment* treatment = world_treatment();
    const Vesper::World::TouchController* touch = Vesper::World::TouchController::i();
    const DentalTool* dragged = touch ? touch->drag_tool.get() : nullptr;
    const Vesper::World::TreatmentToolData* entry = treatment ? asked_entry(*treatment) : nullptr;
    // A finger left standing still would point at nothing: it shows only while it slides.
    if (!entry || treatment->next_tool.get() == dragged) {
        hide_finger();
        return;
    }
    last_show_time = static_cast<float>(engine::clock().time());
    int32_t& shown = _shown_counts[entry->tool_name];
    shown = engine::plus_one_saturated(shown);
    const engine::Vec3 start = treatment->next_tool->transform().position();
    const engine::Vec3 target = target_of(*treatment);
    tutorial_finger->game_object().set_active(true);
    tutorial_finger->set_position(start);
    _tutorial_tween_id = STweenSystem::move(tutorial_finger.get(), start, target, true, MOVE_SECONDS)
                             .set_loop_count(MOVE_COUNT)
                             .set_on_complete(engine::if_alive(this,
                                                               [](ToolTutorial& tutorial) {
                                                                   tutorial._tutorial_tween_id = -1;
                                                                   tutorial.hide_finger();
                                                               }))
                             .id();
}

engine::Vec3 ToolTutorial::target_of(const Treatment& treatment) const {
    const DentalTool& tool = *treatment.next_tool;
    engine::Vec3 target = treatment.patient ? patient_target(*treatment.patient, tool) : transform().position();
    if (tool.tool_type == DentalToolType::Tweezers && tool.target_found && treatment.tools &&
        treatment.tools->garbage_plate)
        target = treatment.tools->garbage_plate->transform().position();
    if (!treatment.next_tool_teeth.empty() && treatment.next_tool_teeth.front())
        target = treatment.next_tool_teeth.front()->transform().position();
    switch (tool.tool_type) {
        case DentalToolType::Spoon:
            if (tool.activated) break;
            if (const DentalTool* bowl = treatment.tools ? treatment.tools->get_by_name("bowl") : nullptr)
                target = bowl->transform().position();
            break;
        case DentalToolType::Syringe:
        case DentalToolType::Scalpel:
        case DentalToolType::Cottonwool:
            if (const engine::Transform* point = gum_surgery_point(treatment, tool.tool_type))
                target = point->position();
            break;
        case DentalToolType::Forceps:
            if (tool.applied_to_garbage && tool.target_found && treatment.tools && treatment.tools->garbage_plate)
                target = treatment.tools->garbage_plate->transform().position();
            break;
        default:
            break;
    }
    return target;
}

void ToolTutorial::hide_finger() {
    if (tutorial_finger) tutorial_finger->game_object().set_active(false);
}

void ToolTutorial::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(tutorial_finger);
}
