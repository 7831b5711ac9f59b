#include "presentation/tween/stween_sprite_color.h"

void STweenSpriteColor::auto_find_targets() {
    STweenColorBase::auto_find_targets();
    if (!sprite_renderer && target) sprite_renderer = target->get_component<engine::SpriteRenderer>();
}

void STweenSpriteColor::reset_to_initial() {
    // Stopped first: a run left going would overwrite the reset colour on its next frame.
    stop_tween();
    on_tween_update(start_color);
}

void STweenSpriteColor::on_tween_update(engine::Color color) {
    if (engine::SpriteRenderer* r = sprite_renderer.get()) r->set_color(color);
}

void STweenSpriteColor::remap(const engine::CloneMap& map) {
    STweenColorBase::remap(map);
    map.remap(sprite_renderer);
}
