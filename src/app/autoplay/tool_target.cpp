#include "app/autoplay/tool_target.h"

#include <limits>

#include "app/autoplay/game_view.h"
#include "app/autoplay/gum_surgery_target.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace app::autoplay {

namespace {

// "Done" as the treatment counts it.
constexpr float DONE = 1.0f - std::numeric_limits<float>::denorm_min();

bool shown(const engine::GameObject* object) { return object && object->active_in_hierarchy(); }

// A brace already put on a tooth hangs under that tooth.
bool on_a_tooth(const DentalTool& brace) {
    const engine::GameObject* parent = brace.game_object().parent();
    return parent && parent->get_component_in_parent<Tooth>();
}

ToolTarget at_tooth(const Tooth& tooth, const Vesper::World::TouchController& touch) {
    return {touch_point(tooth.game_object(), touch.tooth_hit_mask), false};
}

// The first of the asked teeth that `unfinished` says still needs the tool.
template <class Test>
const Tooth* first_tooth(const Treatment& treatment, Test unfinished) {
    for (const engine::Ref<Tooth>& ref : treatment.next_tool_teeth)
        if (const Tooth* tooth = ref.get(); tooth && unfinished(*tooth)) return tooth;
    return nullptr;
}

std::optional<ToolTarget> to_plate(const Treatment& treatment, const Vesper::World::TouchController& touch) {
    const DentalTools* tools = treatment.tools.get();
    const DentalPlate* plate = tools ? tools->garbage_plate.get() : nullptr;
    if (!plate) return std::nullopt;
    return ToolTarget{touch_point(plate->game_object(), touch.plate_hit_mask), false};
}

std::optional<ToolTarget> to_garbage(const Treatment& treatment, const Vesper::World::TouchController& touch) {
    const Patient* patient = treatment.patient.get();
    if (!patient) return std::nullopt;
    for (const engine::Ref<engine::Transform>& ref : patient->garbage) {
        const engine::Transform* garbage = ref.get();
        if (!garbage || !garbage->game_object().active_in_hierarchy()) continue;
        // Garbage already on the plate, or in the tweezers, is not in the mouth any more.
        const engine::GameObject& object = garbage->game_object();
        if (object.get_component_in_parent<DentalPlate>() || object.get_component_in_parent<DentalTool>()) continue;
        return ToolTarget{touch_point(object, touch.garbage_hit_mask), false};
    }
    return std::nullopt;
}

std::optional<ToolTarget> to_patient(const DentalTool& tool, const Treatment& treatment,
                                     const Vesper::World::TouchController& touch) {
    const Patient* patient = treatment.patient.get();
    if (!patient) return std::nullopt;
    return ToolTarget{touch_point(patient->game_object(), touch.character_hit_mask), tool.applied_at_drop};
}

}  // namespace

engine::Vec3 working_point(const DentalTool& tool) {
    if (const engine::Transform* pivot = tool.apply_pivot.get()) return pivot->position();
    return tool.transform().position();
}

bool asks_for_a_tool(const Treatment& treatment) {
    const auto& steps = treatment.procedure.tool_sequence;
    if (treatment.is_treatment_complete || !treatment.next_tool || treatment.tool_index < 0 ||
        treatment.tool_index >= static_cast<int32_t>(steps.size()))
        return false;
    const DentalTools* tools = treatment.tools.get();
    // The x-ray waits beside the patient, not in the tray.
    const bool in_reach = treatment.next_tool->tool_type == DentalToolType::XRay || (tools && tools->tray_on_screen);
    return steps[static_cast<size_t>(treatment.tool_index)].tool_name != "next" && in_reach;
}

const engine::GameObject* tool_to_pick(const Treatment& treatment) {
    if (!asks_for_a_tool(treatment)) return nullptr;
    const DentalTool* next = treatment.next_tool.get();
    switch (next->tool_type) {
        case DentalToolType::Veneer:
            for (const engine::Ref<Tooth>& ref : treatment.next_tool_teeth) {
                const Tooth* tooth = ref.get();
                if (tooth && shown(tooth->veneer.get())) return tooth->veneer.get();
            }
            return nullptr;
        case DentalToolType::Cottonwool:
            return cottonwool_piece_to_pick(treatment);
        case DentalToolType::Braces:
            for (const DentalTool* brace : tools_of_type(static_cast<int32_t>(DentalToolType::Braces)))
                if (brace->game_object().active_in_hierarchy() && !on_a_tooth(*brace)) return &brace->game_object();
            return nullptr;
        default:
            return &next->game_object();
    }
}

std::optional<ToolTarget> tool_target(const DentalTool& tool, const Treatment& treatment,
                                      const Vesper::World::TouchController& touch, int sweep_step) {
    const DentalToolType type = tool.tool_type;
    if (type == DentalToolType::XRay || tool.applied_to_target) return gum_surgery_target(tool, treatment, sweep_step);
    const bool on_patient = type == DentalToolType::Napkin || type == DentalToolType::Sucker ||
                            type == DentalToolType::BracesUp || type == DentalToolType::BracesDown;
    if (on_patient || tool.applied_to_character) return to_patient(tool, treatment, touch);
    if (type == DentalToolType::Tweezers || (type == DentalToolType::Forceps && tool.applied_to_garbage)) {
        if (tool.target_found || type == DentalToolType::Forceps) return to_plate(treatment, touch);
        return to_garbage(treatment, touch);
    }
    const Tooth* tooth = nullptr;
    switch (type) {
        case DentalToolType::Spoon:
            if (!tool.activated || tool.tool_load() <= 0.0f) {
                const DentalTools* tools = treatment.tools.get();
                const DentalTool* bowl = tools ? tools->get_by_name("bowl") : nullptr;
                if (!bowl) return std::nullopt;
                return ToolTarget{touch_point(bowl->game_object(), touch.tool_hit_mask), false};
            }
            tooth = first_tooth(treatment, [](const Tooth& t) { return t.tool_progress < DONE; });
            break;
        case DentalToolType::Veneer:
            tooth = first_tooth(treatment, [&tool](const Tooth& t) { return t.veneer.get() == &tool.game_object(); });
            break;
        case DentalToolType::Braces:
            tooth = first_tooth(treatment, [](const Tooth& t) { return !t.brace_installed; });
            break;
        case DentalToolType::Forceps:
            tooth = first_tooth(treatment,
                                [](const Tooth& t) { return t.should_be_forcepsed && t.forceps_progress < DONE; });
            break;
        default:
            tooth = first_tooth(treatment, [](const Tooth& t) { return t.tool_progress < DONE; });
            break;
    }
    if (!tooth) return std::nullopt;
    return at_tooth(*tooth, touch);
}

}  // namespace app::autoplay
