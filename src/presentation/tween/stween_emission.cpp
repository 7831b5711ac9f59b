#include "presentation/tween/stween_emission.h"

void STweenEmission::auto_find_targets() {
    STweenColorBase::auto_find_targets();
    if (!target_renderer && target) target_renderer = target->get_component_in_children<engine::Renderer>();
}

engine::TweenHandle STweenEmission::create_tween() {
    if (engine::Renderer* r = target_renderer.get()) r->material()->enable_keyword("_EMISSION");
    return STweenColorBase::create_tween();
}

void STweenEmission::on_tween_update(engine::Color color) {
    if (engine::Renderer* r = target_renderer.get()) r->material()->set_color(emission_color, color);
}

void STweenEmission::remap(const engine::CloneMap& map) {
    STweenColorBase::remap(map);
    map.remap(target_renderer);
}
