#include "dental/dental_tools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "dental/dental_tool.h"
#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "presentation/audio/sfx.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_move.h"
#include "presentation/tween/stween_system.h"

namespace {

// Whether `object` is one of the plate's placements or holds one.
bool holds_placement(const engine::GameObject& object, const std::vector<engine::Ref<engine::Transform>>& placements) {
    for (const auto& placement : placements)
        if (placement && (placement.get() == &object.transform() || placement->is_child_of(object.transform())))
            return true;
    return false;
}

}  // namespace

void DentalPlate::add_garbage(engine::Transform& garbage) {
    const auto index = static_cast<size_t>(_garbage_count);
    if (index >= placements.size() || !placements[index]) {
        engine::log::error("Garbage plate " + game_object().name() + " has no free placement for " +
                           garbage.game_object().name() + " (" + std::to_string(placements.size()) + " placements)");
        return;
    }
    engine::Ref<engine::Transform> placement = placements[index];
    _garbage_count += 1;
    garbage.set_parent(&transform(), true);
    std::vector<engine::SpriteRenderer*> sprites;
    garbage.game_object().get_components_in_children<engine::SpriteRenderer>(sprites);
    for (engine::SpriteRenderer* sprite : sprites)
        if (sprite->is_active_and_enabled()) sprite->set_sorting_order(_sorting_order++);

    engine::Ref<engine::Transform> item(&garbage);
    const engine::Vec3 start = garbage.position();
    STweenSystem::value(&garbage.game_object(), 0.0f, 1.0f, tween_time,
                        [item, placement, start](float x) {
                            if (!item || !placement) return;
                            item->set_position(engine::Vec3::lerp(start, placement->position(), x));
                        })
        .set_ease(tween_type)
        .set_on_complete([] { SFX::forceps_drop_hard(); });
}

void DentalPlate::clear() {
    if (_garbage_count == 0) return;
    for (const auto& child : game_object().children())
        if (!holds_placement(*child, placements)) engine::destroy(child.get());
    _garbage_count = 0;
}

void DentalPlate::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(placements);
}

DentalTool* DentalTools::get_by_name(std::string_view tool_name) const {
    for (const auto& tool : tools) {
        if (!tool) continue;
        std::string name = tool->game_object().name();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == tool_name) return tool.get();
    }
    return nullptr;
}

void DentalTools::hide_all() {
    for (const auto& tool : tools)
        if (tool) tool->game_object().set_active(false);
}

void DentalTools::show_tray(std::function<void()> on_complete) {
    engine::Ref<DentalTools> self(this);
    auto arrived = [self, on_complete = std::move(on_complete)] {
        if (on_complete) on_complete();
        if (self) self->tray_on_screen = true;
    };
    if (!tray_tween) {
        arrived();
        return;
    }
    tray_tween->set_on_complete(arrived);
    if (tray_tween->start_tween().empty()) {
        tray_tween->set_on_complete({});
        arrived();
    }
}

void DentalTools::hide_tray(bool tween, std::function<void()> on_complete) {
    tray_on_screen = false;
    if (!tray_tween) {
        if (tween && on_complete) on_complete();
        return;
    }
    tray_tween->set_on_complete({});
    if (!tween) {
        tray_tween->reset_to_initial();
        return;
    }
    engine::Ref<STweenMove> tray = tray_tween;
    auto hidden = [tray, on_complete = std::move(on_complete)] {
        if (tray) tray->set_on_complete({});
        if (on_complete) on_complete();
    };
    tray_tween->set_on_complete(hidden);
    // A tray that never came in has nowhere to go back to: it is hidden already.
    if (tray_tween->tween_to_initial().empty()) {
        tray_tween->set_on_complete({});
        hidden();
    }
}

void DentalTools::hide_xray() {
    DentalTool* xray = get_by_name("xray");
    if (STween* appear = xray ? STween::get_tween_by_name(&xray->game_object(), "appear_tween") : nullptr)
        appear->tween_to_initial();
}

void DentalTools::show_garbage_plate(bool f) {
    if (!garbage_plate) return;
    engine::GameObject& plate_object = garbage_plate->game_object();
    if (f) {
        plate_object.set_active(true);
        return;
    }
    engine::Ref<DentalPlate> plate = garbage_plate;
    STween* slide = plate_object.get_component<STween>();
    engine::Ref<STween> slide_ref(slide);
    auto gone = [plate, slide_ref] {
        if (slide_ref) slide_ref->set_on_complete({});
        if (!plate) return;
        plate->clear();
        plate->game_object().set_active(false);
    };
    if (!slide) {
        gone();
        return;
    }
    slide->set_on_complete(gone);
    if (slide->tween_to_initial().empty()) gone();
}

void DentalTools::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(tools);
    map.remap(tool_placements3);
    map.remap(tool_placements2);
    map.remap(garbage_plate);
    map.remap(tray_tween);
}
