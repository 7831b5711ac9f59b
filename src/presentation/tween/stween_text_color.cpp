#include "presentation/tween/stween_text_color.h"

void STweenTextColor::auto_find_targets() {
    STweenColorBase::auto_find_targets();
    if (!text && target) text = target->get_component<engine::Text>();
}

void STweenTextColor::on_tween_update(engine::Color color) {
    if (engine::Text* t = text.get()) t->set_color(color);
}

void STweenTextColor::remap(const engine::CloneMap& map) {
    STweenColorBase::remap(map);
    map.remap(text);
}
