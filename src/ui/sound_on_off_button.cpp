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

void SoundOnOffButton::show_setting() {
    const auto prefs = Vesper::World::PlayerPrefsSystem::get_prefs();
    set_off(follows_music ? prefs->music_off : prefs->sound_off());
}
