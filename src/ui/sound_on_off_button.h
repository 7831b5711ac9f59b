#pragma once
// SoundOnOffButton: the sound toggle's icon, one sprite for sound on and one for sound off. Whenever it
// is enabled it shows the player's current sound setting (the music setting for a music toggle).
#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

class SoundOnOffButton : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    // Sprite names in the packaged art.
    std::string soundOnSprite;
    std::string soundOffSprite;
    // A music toggle: shows music_off when enabled, not sound_off.
    bool follows_music = false;

    // Shows soundOffSprite when `f` (sound is off), soundOnSprite otherwise.
    void set_off(bool f);
    // The sprite the icon shows now; empty without an icon.
    std::string shown_sprite() const;
    // Shows the player's stored sound (or music) setting.
    void show_setting();

    void remap(const engine::CloneMap& map) override { map.remap(icon); }

protected:
    void on_enable() override { show_setting(); }
};
