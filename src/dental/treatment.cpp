#include "dental/treatment.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/detail/model_support.h"
#include "dental/game_params.h"
#include "dental/gum_surgery.h"
#include "dental/patient.h"
#include "dental/tool_tutorial.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/if_alive.h"
#include "framework/core/ssingleton_asset.h"
#include "presentation/audio/sfx.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_system.h"
#include "presentation/utils/num_utils.h"
#include "presentation/utils/sdebug.h"
#include "ui/ui_system.h"
#include "world/game_chains.h"
#include "world/game_system.h"
#include "world/s.h"
#include "world/state_system.h"

using dental_detail::is_done;
using Vesper::World::GameState;
using Vesper::World::StateSystem;
using Vesper::World::UISystem;

namespace {

constexpr std::string_view NEXT = "next";
constexpr float GROUP_END_DELAY = 0.55f;
constexpr float PLATE_DELAY = 1.0f;
constexpr float BRACES_UP_DELAY = 1.0f;
constexpr float XRAY_DELAY = 2.5f;
constexpr float SCARED_CHANCE = 0.25f;
constexpr float SPOON_LOAD_PER_APPLICATION = 0.025f;
constexpr float SPOON_TRAY_ROTATION = -78.93f;
constexpr int SPOON_PLACEMENT = 2;
// In an early session the finger shows as the tray arrives for the entries up to this one ("next" counted).
constexpr int32_t TUTORIAL_LAST_ENTRY = 3;

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void show(const engine::Ref<engine::GameObject>& object, bool f) {
    if (object) object->set_active(f);
}

void place_at(engine::Transform& tool, const engine::Transform& placement) {
    tool.set_local_position(placement.local_position());
    tool.set_local_rotation(placement.local_rotation());
}

bool works_on_teeth(DentalToolType type) {
    switch (type) {
        case DentalToolType::Drill:
        case DentalToolType::Rinse:
        case DentalToolType::Spoon:
        case DentalToolType::Ultrasound:
        case DentalToolType::Ultraviolet:
        case DentalToolType::Brush:
        case DentalToolType::Antiseptic:
        case DentalToolType::Forceps:
        case DentalToolType::Gel:
        case DentalToolType::Veneer:
        case DentalToolType::Braces:
            return true;
        default:
            return false;
    }
}

Vesper::World::TouchController* touch() { return Vesper::World::TouchController::i(); }

// The braces holder shows one brace for each tooth its entry names.
void show_brace_pieces(DentalTool& holder, size_t count) {
    size_t shown = 0;
    for (const auto& child : holder.game_object().children()) {
        const auto* piece = child->get_component<DentalTool>();
        if (!piece || piece->tool_type != DentalToolType::Braces) continue;
        child->set_active(shown < count);
        ++shown;
    }
}

}  // namespace

void Treatment::start_procedure(Patient& patient_, Vesper::World::TreatmentSequenceData proc) {
    _next_group_index = 0;
    procedure = std::move(proc);
    patient = &patient_;
    check_tooth_numbers();
    show_next_tool_group();
    show_tray();
    for (size_t i = 0; i < procedure.tool_sequence.size(); ++i) {
        DentalTool* tool = tool_of(static_cast<int32_t>(i));
        if (!tool) continue;
        if (tool->tool_type == DentalToolType::Tweezers && patient) {
            show(patient->garbage_object, true);
            for (const auto& item : patient->garbage)
                if (item) item->game_object().set_active(true);
        }
        for (const int32_t tooth_index : _entry_teeth[i]) activate_disease(tooth_index, tool->tool_type, false);
    }
}

void Treatment::reset() {
    if (tools) tools->hide_tray(false);
}

DentalTool* Treatment::tool_of(int32_t entry_index) const {
    if (!tools || entry_index < 0 || entry_index >= static_cast<int32_t>(procedure.tool_sequence.size()))
        return nullptr;
    return tools->get_by_name(lower(procedure.tool_sequence[static_cast<size_t>(entry_index)].tool_name));
}

void Treatment::check_tooth_numbers() {
    const auto teeth_count = static_cast<int32_t>(patient ? patient->teeth.size() : 0);
    _entry_teeth.assign(procedure.tool_sequence.size(), {});
    for (size_t i = 0; i < procedure.tool_sequence.size(); ++i) {
        const auto& entry = procedure.tool_sequence[i];
        for (const int32_t number : entry.tooth_indices) {
            if (number >= 1 && number <= teeth_count) {
                _entry_teeth[i].push_back(number - 1);
                continue;
            }
            engine::log::error("Treatment: tooth " + std::to_string(number) + " of \"" + entry.tool_name +
                               "\" is not one of the patient's " + std::to_string(teeth_count) + " teeth; skipped");
        }
    }
    cap_to_room();
}

void Treatment::cap_to_room() {
    // Every veneer of the procedure is made when it starts, each in a slot of its own in the holder.
    DentalTool* holder = tools ? tools->get_by_name("veneer") : nullptr;
    int32_t free_slots = holder && holder->visual
                             ? holder->visual->transform().child_count() - static_cast<int32_t>(holder->veneers.size())
                             : 0;
    // Pulled teeth go onto the plate, which is cleared after each entry.
    const DentalPlate* plate = tools ? tools->garbage_plate.get() : nullptr;
    const auto places = static_cast<int32_t>(plate ? plate->placements.size() : 0);
    // A tooth keeps the one veneer it is given: an entry naming it again would wait for a second one.
    std::vector<int32_t> veneered;
    for (size_t i = 0; i < procedure.tool_sequence.size(); ++i) {
        const DentalTool* tool = tool_of(static_cast<int32_t>(i));
        if (!tool) continue;
        std::vector<int32_t>& teeth = _entry_teeth[i];
        int32_t room = 0;
        if (tool->tool_type == DentalToolType::Veneer) {
            std::sort(teeth.begin(), teeth.end());
            teeth.erase(std::unique(teeth.begin(), teeth.end()), teeth.end());
            std::erase_if(teeth, [&veneered](int32_t tooth) {
                return std::find(veneered.begin(), veneered.end(), tooth) != veneered.end();
            });
            room = std::max(free_slots, 0);
            free_slots -= std::min(room, static_cast<int32_t>(teeth.size()));
            veneered.insert(veneered.end(), teeth.begin(), teeth.begin() + std::min<size_t>(teeth.size(), room));
        } else if (tool->tool_type == DentalToolType::Forceps) {
            room = places;
        } else {
            continue;
        }
        if (static_cast<int32_t>(teeth.size()) <= room) continue;
        engine::log::error("Treatment: \"" + procedure.tool_sequence[i].tool_name + "\" names " +
                           std::to_string(teeth.size()) + " teeth, but the tray has room for " + std::to_string(room) +
                           "; the rest are skipped");
        teeth.resize(static_cast<size_t>(room));
    }
}

void Treatment::show_next_tool_group() {
    const auto count = static_cast<int32_t>(procedure.tool_sequence.size());
    const int32_t start = _next_group_index;
    if (start >= count) {
        treatment_complete();
        return;
    }
    if (start > 0 && patient && NumUtils::is_likely(SCARED_CHANCE)) SFX::scared(patient->game_object().name());
    int32_t end = count;
    for (int32_t i = start; i < count; ++i) {
        if (procedure.tool_sequence[static_cast<size_t>(i)].tool_name == NEXT) {
            end = i == 0 ? count : i;
            break;
        }
    }
    _next_group_index = end + 1;
    show_tools(start, end);
    tool_index = start - 1;
    set_next_tool();
}

void Treatment::show_tools(int32_t start_index, int32_t end_index) {
    if (!tools) return;
    tools->hide_all();
    if (start_index >= end_index) return;
    const auto& slots = end_index - start_index == 2 ? tools->tool_placements2 : tools->tool_placements3;
    // A tool alone in its group lies in the middle of the row.
    size_t slot = end_index - start_index == 1 ? slots.size() / 2 : 0;
    for (int32_t i = start_index; i < end_index; ++i) {
        DentalTool* tool = tool_of(i);
        if (!tool) {
            sdebug::error("Tool not found", procedure.tool_sequence[static_cast<size_t>(i)].tool_name);
            continue;
        }
        tool->game_object().set_active(true);
        if (tool->tool_type == DentalToolType::XRay) {
            UISystem::show_level_progress(false);
            continue;
        }
        if (slot < slots.size() && slots[slot]) {
            place_at(tool->transform(), *slots[slot]);
        } else {
            engine::log::error("Tray has no slot " + std::to_string(slot) + " for " + tool->game_object().name());
        }
        ++slot;
        if (tool->tool_type == DentalToolType::Braces)
            show_brace_pieces(*tool, _entry_teeth[static_cast<size_t>(i)].size());
        if (tool->tool_type != DentalToolType::Spoon) continue;
        const auto& row = tools->tool_placements3;
        if (row.size() > SPOON_PLACEMENT && row[SPOON_PLACEMENT]) place_at(tool->transform(), *row[SPOON_PLACEMENT]);
        tool->transform().set_euler_angles({0.0f, 0.0f, SPOON_TRAY_ROTATION});
        // Put back after use, it lies as it was laid out.
        tool->default_rotation = tool->transform().rotation();
        if (DentalTool* bowl = tools->get_by_name("bowl")) bowl->game_object().set_active(true);
    }
}

void Treatment::set_next_tool() {
    const auto count = static_cast<int32_t>(procedure.tool_sequence.size());
    tool_index += 1;
    // An entry whose tool the tray lacks was reported when the group was laid out; it is passed over.
    while (tool_index < count && procedure.tool_sequence[static_cast<size_t>(tool_index)].tool_name != NEXT &&
           !tool_of(tool_index))
        tool_index += 1;
    if (tool_index >= count || procedure.tool_sequence[static_cast<size_t>(tool_index)].tool_name == NEXT) {
        STweenSystem::delayed_call(&game_object(), GROUP_END_DELAY,
                                   engine::if_alive(this, &Treatment::tool_group_complete));
        return;
    }
    const auto entry = static_cast<size_t>(tool_index);
    if (next_tool) next_tool->highlight(false);
    next_tool = tool_of(tool_index);
    next_tool->highlight(true);
    UISystem::show_tool_icon(procedure.tool_sequence[entry].tool_name);
    UISystem::tool_progress(0.0f, false);
    _treatment_teeth_count = static_cast<int32_t>(_entry_teeth[entry].size());
    _treated_teeth_count = 0;
    if (next_tool->tool_type == DentalToolType::Scalpel && gum_surgery) gum_surgery->show_scalpel_gizmo();
    next_tool_teeth.clear();
    for (const int32_t tooth_index : _entry_teeth[entry]) {
        activate_disease(tooth_index, next_tool->tool_type, true);
        Tooth* tooth = patient->teeth[static_cast<size_t>(tooth_index)].get();
        if (!tooth) continue;
        tooth->tool_progress = 0.0f;
        next_tool_teeth.emplace_back(tooth);
    }
    if (nothing_to_treat()) {
        engine::log::info("Treatment: \"" + procedure.tool_sequence[entry].tool_name +
                          "\" has nothing to treat; finished at once");
        UISystem::tool_progress(1.0f, false);
        tool_treatment_complete();
    }
}

bool Treatment::nothing_to_treat() const {
    if (!next_tool) return false;
    if (works_on_teeth(next_tool->tool_type)) return next_tool_teeth.empty();
    if (next_tool->tool_type != DentalToolType::Tweezers) return false;
    if (!patient) return true;
    const engine::Transform* plate = tools && tools->garbage_plate ? &tools->garbage_plate->transform() : nullptr;
    return std::none_of(patient->garbage.begin(), patient->garbage.end(),
                        [plate](const auto& item) { return item && item->parent() != plate; });
}

bool Treatment::group_needs_tray() const {
    const auto count = static_cast<int32_t>(procedure.tool_sequence.size());
    for (int32_t i = std::max(tool_index, 0); i < count; ++i) {
        if (procedure.tool_sequence[static_cast<size_t>(i)].tool_name == NEXT) break;
        const DentalTool* tool = tool_of(i);
        if (tool && tool->tool_type != DentalToolType::XRay) return true;
    }
    return false;
}

void Treatment::tool_group_complete() {
    auto next_group = engine::if_alive(this, [](Treatment& treatment) {
        treatment.show_next_tool_group();
        if (!treatment.is_treatment_complete) treatment.show_tray();
    });
    if (tools && tools->tray_on_screen) {
        tools->hide_tray(true, next_group);
        return;
    }
    next_group();
}

void Treatment::show_tray() {
    if (!tools || !group_needs_tray()) {
        show_tray_complete();
        return;
    }
    tools->show_tray(engine::if_alive(this, &Treatment::show_tray_complete));
}

void Treatment::show_tray_complete() {
    StateSystem::change_state(GameState::TreatmentPickTool);
    if (tool_tutorial && Vesper::World::S::early_session() && tool_index <= TUTORIAL_LAST_ENTRY)
        tool_tutorial->show(true);
}

void Treatment::activate_disease(int32_t tooth_index, DentalToolType tool_type, bool highlight) {
    if (!patient || tooth_index < 0 || tooth_index >= static_cast<int32_t>(patient->teeth.size())) return;
    Tooth* tooth = patient->teeth[static_cast<size_t>(tooth_index)].get();
    if (!tooth) return;
    if (highlight) tooth->highlight(true);
    const GameParams* params = Vesper::SSingletonAsset<GameParams>::i();
    switch (tool_type) {
        case DentalToolType::Drill:
            show(tooth->cavities, true);
            break;
        case DentalToolType::Rinse:
            tooth->should_be_rinsed = true;
            if (tooth->sprite_renderer && params) tooth->sprite_renderer->set_color(params->yellow_tooth_color);
            break;
        case DentalToolType::Spoon:
            if (tooth->cavities_prep_sprite_renderer)
                tooth->cavities_prep_sprite_renderer->set_color({1.0f, 1.0f, 1.0f, 0.0f});
            if (engine::GameObject* prep = tooth->cavities_prep()) prep->set_active(true);
            break;
        case DentalToolType::Ultrasound:
            show(tooth->stone, true);
            break;
        case DentalToolType::Brush:
            show(tooth->dirt, true);
            break;
        case DentalToolType::Antiseptic:
            show(tooth->bacteria, true);
            break;
        case DentalToolType::Forceps:
            tooth->should_be_forcepsed = true;
            if (tooth->sprite_renderer && params) tooth->sprite_renderer->set_color(params->grey_tooth_color);
            break;
        case DentalToolType::Gel:
            show(tooth->gel_goo, true);
            tooth->should_be_gelled = true;
            break;
        case DentalToolType::Veneer:
            if (DentalTool* holder = tools ? tools->get_by_name("veneer") : nullptr) tooth->make_veneer(*holder);
            if (highlight) tooth->highlight_veneer();
            break;
        default:
            break;
    }
}

void Treatment::apply_tool() {
    if (!next_tool || !patient) return;
    DentalTool& tool = *next_tool;
    const engine::Vec3 patient_position = patient->transform().position();
    switch (tool.tool_type) {
        case DentalToolType::Napkin: {
            Vesper::World::TouchController* controller = touch();
            DentalTool* dragged = controller && controller->drag_tool ? controller->drag_tool.get() : &tool;
            engine::GameObject* visual = engine::GameObject::create("NapkinVisual");
            auto* sprite = visual->add_component<engine::SpriteRenderer>();
            if (dragged->sprite_renderer) {
                sprite->set_sprite(dragged->sprite_renderer->sprite());
                sprite->set_color(dragged->sprite_renderer->color());
            }
            if (patient->napkin_placement) {
                sprite->set_sorting_layer_id(patient->napkin_placement->sorting_layer_id());
                sprite->set_sorting_order(patient->napkin_placement->sorting_order());
            }
            patient->show_napkin(true, visual);
            tool.game_object().set_active(false);
            hide_tray_then_complete();
            UISystem::tool_progress(1.0f, false);
            Vesper::World::EffectSystem::show_confetti_at(patient_position);
            SFX::napkin();
            break;
        }
        case DentalToolType::Sucker:
            if (is_done(tool.use_health)) break;
            tool.use_health = std::min(tool.use_health + engine::clock().delta_time(), 1.0f);
            if (!is_done(tool.use_health)) break;
            show(patient->sucker, true);
            tool.game_object().set_active(false);
            hide_tray_then_complete();
            UISystem::tool_progress(1.0f, false);
            Vesper::World::EffectSystem::show_confetti_at(patient_position);
            break;
        case DentalToolType::BracesUp: {
            show(patient->braces_up, true);
            tool.game_object().set_active(false);
            UISystem::tool_progress(1.0f, false);
            STweenSystem::delayed_call(&game_object(), BRACES_UP_DELAY, engine::if_alive(this, [](Treatment& t) {
                t.tool_treatment_complete();
                StateSystem::change_state(GameState::TreatmentPickTool);
            }));
            Vesper::World::EffectSystem::show_confetti_at(patient_position);
            break;
        }
        case DentalToolType::BracesDown:
            show(patient->braces_down, true);
            tool.game_object().set_active(false);
            hide_tray_then_complete();
            UISystem::tool_progress(1.0f, false);
            Vesper::World::EffectSystem::show_confetti_at(patient_position);
            break;
        default:
            break;
    }
}

void Treatment::hide_tray_then_complete() {
    auto complete = engine::if_alive(this, &Treatment::tool_treatment_complete);
    if (tools)
        tools->hide_tray(true, complete);
    else
        complete();
}

void Treatment::try_treat_tooth(Tooth& tooth, DentalTool& tool, engine::Vec2 drag) {
    tool.treated_tooth = &tooth;
    switch (tool.tool_type) {
        case DentalToolType::Drill:
            if (!tooth.cavities || !tooth.cavities->active_self() || is_done(tooth.cavities_drill_progress)) return;
            tooth.drill_cavities(0.4f);
            break;
        case DentalToolType::Rinse:
            if (!tooth.should_be_rinsed) return;
            tooth.rinse(0.5f);
            break;
        case DentalToolType::Spoon: {
            const engine::GameObject* prep = tooth.cavities_prep();
            if (!prep || !prep->active_self() || is_done(tooth.cavities_prep_progress) || tool.tool_load() <= 0.0f)
                return;
            tooth.treat_cavities_prep(1.6f);
            tool.set_tool_load(tool.tool_load() - SPOON_LOAD_PER_APPLICATION);
            tool.update_tool_load();
            if (tool.tool_load() <= 0.0f) tool.activated = false;
            break;
        }
        case DentalToolType::Ultrasound:
            if (!tooth.stone || !tooth.stone->active_self()) return;
            tooth.treat_stone(0.4f);
            break;
        case DentalToolType::Ultraviolet: {
            const engine::GameObject* prep = tooth.cavities_prep();
            const bool prep_shown = prep && prep->active_self();
            const bool gel_shown = tooth.gel_goo && tooth.gel_goo->active_self();
            if (!(prep_shown || gel_shown) || is_done(tooth.uv_progress)) return;
            tooth.treat_ultraviolet(0.5f);
            break;
        }
        case DentalToolType::Brush:
            if (!tooth.dirt || !tooth.dirt->active_self() || is_done(tooth.tool_progress)) return;
            tooth.treat_brush(std::min(25.0f * drag.length(), 1.0f));
            break;
        case DentalToolType::Antiseptic:
            if (!tooth.bacteria || !tooth.bacteria->active_self() || is_done(tooth.tool_progress)) return;
            tooth.treat_antiseptic(1.0f);
            break;
        case DentalToolType::Forceps:
            if (!tooth.should_be_forcepsed || is_done(tooth.forceps_progress) || tool.applied_to_garbage) return;
            tooth.forceps(1.5f);
            tool.use_forceps();
            if (is_done(tooth.forceps_progress)) tool.forceps_tooth(tooth);
            break;
        case DentalToolType::Gel:
            if (!tooth.should_be_gelled) return;
            tooth.gel(0.5f);
            break;
        case DentalToolType::Veneer:
            if (!tooth.veneer || tooth.veneer.get() != &tool.game_object()) return;
            tooth.install_veneer();
            tool.game_object().set_active(false);
            if (Vesper::World::TouchController* controller = touch()) controller->drop_tool(true);
            break;
        case DentalToolType::Braces:
            if (tooth.brace_installed) return;
            if (Vesper::World::TouchController* controller = touch()) controller->drop_tool(true);
            tooth.install_braces(tool);
            break;
        default:
            return;
    }
    if (tooth.tool_progress < 1.0f) {
        update_tool_treatment_progress();
        return;
    }
    tooth.highlight(false);
    SFX::pop(0.0f);
    _treated_teeth_count += 1;
    const float progress = update_tool_treatment_progress();
    Vesper::World::EffectSystem::show_confetti_at(tooth.transform().position());
    if (is_done(progress)) tool_treatment_complete();
}

float Treatment::update_tool_treatment_progress() {
    float sum = 0.0f;
    for (const auto& tooth : next_tool_teeth)
        if (tooth) sum += tooth->tool_progress;
    const float progress = next_tool_teeth.empty() ? 0.0f : sum / static_cast<float>(next_tool_teeth.size());
    UISystem::tool_progress(progress, false);
    return progress;
}

void Treatment::tool_treatment_complete() {
    SFX::tool_complete();
    StateSystem::change_state(GameState::TreatmentToolComplete);
    set_next_tool();
}

void Treatment::garbage_removed() {
    if (!patient) return;
    const engine::Transform* plate = tools && tools->garbage_plate ? &tools->garbage_plate->transform() : nullptr;
    const auto on_plate = std::count_if(patient->garbage.begin(), patient->garbage.end(),
                                        [plate](const auto& item) { return plate && item && item->parent() == plate; });
    const float progress =
        patient->garbage.empty() ? 1.0f : static_cast<float>(on_plate) / static_cast<float>(patient->garbage.size());
    UISystem::tool_progress(progress, false);
    if (!is_done(progress)) return;
    Vesper::World::EffectSystem::show_confetti_at(patient->transform().position());
    hide_plate_then_complete(PLATE_DELAY);
}

void Treatment::tooth_removed(Tooth& tooth) {
    _treated_teeth_count += 1;
    tooth.tool_progress = 1.0f;
    update_tool_treatment_progress();
    const float share = _treatment_teeth_count > 0
                            ? static_cast<float>(_treated_teeth_count) / static_cast<float>(_treatment_teeth_count)
                            : 1.0f;
    if (!is_done(share)) return;
    if (patient) Vesper::World::EffectSystem::show_confetti_at(patient->transform().position());
    hide_plate_then_complete(PLATE_DELAY);
}

void Treatment::hide_plate_then_complete(float seconds) {
    STweenSystem::delayed_call(&game_object(), seconds, engine::if_alive(this, [](Treatment& treatment) {
        if (treatment.tools) treatment.tools->show_garbage_plate(false);
        treatment.tool_treatment_complete();
    }));
}

void Treatment::xray_target_found() {
    if (tools) tools->hide_xray();
    if (patient && patient->xray_mask) {
        std::vector<STween*> window;
        patient->xray_mask->game_object().get_components_in_children<STween>(window);
        for (STween* tween : window) tween->start_tween();
    }
    UISystem::show_level_progress(true);
    UISystem::tool_progress(1.0f, false);
    STweenSystem::delayed_call(&game_object(), XRAY_DELAY, engine::if_alive(this, &Treatment::show_gum_surgery));
    SFX::xray_target_found();
}

void Treatment::show_gum_surgery() {
    if (patient) show(patient->xray, false);
    // The variant is chosen before the next entry is selected, which may already ask for its markers.
    const bool elephant = patient && patient->game_object().name().find("Elephant") != std::string::npos;
    if (gum_surgery) gum_surgery->show(elephant);
    tool_treatment_complete();
    // The x-ray was let go where it found the target and does not travel back to the tray, so no return
    // ends the entry: the next tool of the group can be picked now.
    StateSystem::change_state(GameState::TreatmentPickTool);
}

void Treatment::treatment_complete() {
    is_treatment_complete = true;
    if (!patient) return;
    patient->show_uv_overlay(false);
    if (patient->napkin_placement) patient->napkin_placement->game_object().set_active(false);
    show(patient->teeth_object, false);
    show(patient->garbage_object, false);
    show(patient->sucker, false);
    show(patient->braces_up, false);
    show(patient->braces_down, false);
    Vesper::World::GameSystem::patient_complete(*patient);
}

void Treatment::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(tools);
    map.remap(gum_surgery);
    map.remap(tool_tutorial);
    map.remap(patient);
    map.remap(next_tool);
    map.remap(next_tool_teeth);
}
