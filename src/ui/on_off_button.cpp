#include "ui/on_off_button.h"

void OnOffButton::set_on(bool f) {
    if (use_graphic) {
        if (engine::GameObject* icon = tip_icon.get()) icon->set_active(f);
        return;
    }
    if (engine::Text* text = on_off_text.get()) text->set_text(f ? on_label : off_label);
}
