#include "presentation/tween/stween_raw_image_color.h"

void STweenRawImageColor::auto_find_targets() {
    STweenColorBase::auto_find_targets();
    if (!image && target) image = target->get_component<engine::RawImage>();
}

void STweenRawImageColor::on_tween_update(engine::Color color) {
    if (engine::RawImage* i = image.get()) i->set_color(color);
}

void STweenRawImageColor::remap(const engine::CloneMap& map) {
    STweenColorBase::remap(map);
    map.remap(image);
}
