#include "presentation/tween/stween_image_color.h"

void STweenImageColor::auto_find_targets() {
    STweenColorBase::auto_find_targets();
    if (!image && target) image = target->get_component<engine::Image>();
    if (image) _start_color = image->color();
}

void STweenImageColor::reset_to_initial() {
    stop_tween();
    if (image) on_tween_update(_start_color);
}

void STweenImageColor::on_tween_update(engine::Color color) {
    if (engine::Image* i = image.get()) i->set_color(color);
}

void STweenImageColor::remap(const engine::CloneMap& map) {
    STweenColorBase::remap(map);
    map.remap(image);
}
