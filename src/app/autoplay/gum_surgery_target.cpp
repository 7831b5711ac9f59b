#include "app/autoplay/gum_surgery_target.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/gum_surgery.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/treatment.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace app::autoplay {

namespace {

std::optional<ToolTarget> at(const engine::Transform* point, bool stroke = false) {
    if (!point || !point->game_object().active_in_hierarchy()) return std::nullopt;
    return ToolTarget{point->position(), false, stroke, false};
}

// The corners of the teeth's rows, visited upper left, upper right, lower right, lower left and round
// again: each row is crossed from end to end.
std::optional<ToolTarget> xray_sweep(const Treatment& treatment, int sweep_step) {
    const Patient* patient = treatment.patient.get();
    if (!patient || patient->teeth.empty()) return std::nullopt;
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    for (const engine::Ref<Tooth>& ref : patient->teeth) {
        const Tooth* tooth = ref.get();
        if (!tooth) continue;
        const engine::Vec3 p = tooth->transform().position();
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    if (left > right) return std::nullopt;
    const std::array<engine::Vec3, 4> corners{
        engine::Vec3{left, top, 0.0f}, {right, top, 0.0f}, {right, bottom, 0.0f}, {left, bottom, 0.0f}};
    return ToolTarget{corners[static_cast<size_t>(sweep_step) % corners.size()], false, false, true};
}

}  // namespace

std::optional<ToolTarget> gum_surgery_target(const DentalTool& tool, const Treatment& treatment, int sweep_step) {
    if (tool.tool_type == DentalToolType::XRay) return xray_sweep(treatment, sweep_step);
    const GumSurgery* gum = treatment.gum_surgery.get();
    if (!gum) return std::nullopt;
    switch (tool.tool_type) {
        case DentalToolType::Syringe:
            return at(gum->syringe_point());
        case DentalToolType::Scalpel:
            return at(gum->scalpel_point(), true);
        case DentalToolType::Cottonwool: {
            std::optional<ToolTarget> target = at(gum->cottonwool_point());
            if (target) target->lift_there = tool.use_health >= COTTONWOOL_LIFT_AT;
            return target;
        }
        case DentalToolType::AntisepticSurgery:
            return at(gum->chosen().cut_pivot);
        default:
            return std::nullopt;
    }
}

const engine::GameObject* cottonwool_piece_to_pick(const Treatment& treatment) {
    const DentalTool* dish = treatment.next_tool.get();
    if (!dish) return nullptr;
    for (const std::unique_ptr<engine::GameObject>& child : dish->game_object().children()) {
        const engine::GameObject* object = child.get();
        const DentalTool* piece = object->get_component<DentalTool>();
        const engine::Collider2D* collider = object->get_component<engine::Collider2D>();
        if (piece && piece->tool_type == DentalToolType::Cottonwool && object->active_in_hierarchy() && collider &&
            collider->enabled())
            return object;
    }
    return nullptr;
}

}  // namespace app::autoplay
