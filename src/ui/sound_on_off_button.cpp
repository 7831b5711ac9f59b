#include "ui/sound_on_off_button.h"

void SoundOnOffButton::set_off(bool f) {
    if (engine::Image* image = icon.get()) image->set_sprite(f ? soundOffSprite : soundOnSprite);
}

std::string SoundOnOffButton::shown_sprite() const {
    const engine::Image* image = icon.get();
    return image ? image->sprite() : std::string();
}
