#include "ui/sound_on_off_button.h"

#include "world/player_prefs.h"
#include "world/player_prefs_system.h"

void SoundOnOffButton::set_off(bool f) {
    if (engine::Image* image = icon.get()) image->set_sprite(f ? soundOffSprite : soundOnSprite);
}

std::string SoundOnOffButton::shown_sprite() const {
    const engine::Image* image = icon.get();
    return image ? image->sprite() : std::string();
}

void SoundOnOffButton::on_enable() { set_off(Vesper::World::PlayerPrefsSystem::get_prefs()->sound_off()); }
