#pragma once
// OptionsPanel: the settings panel: vibration and frame-counter toggles (icons of the on/off button's
// graphic form), sound and music icons. Its toggles flip and save the player's settings; the view follows
// them, and the camera's frame counter follows the frame-counter setting.
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/on_off_button.h"
#include "ui/sound_on_off_button.h"

class OptionsPanel : public engine::Component {
public:
    engine::Ref<OnOffButton> vibration_button;
    engine::Ref<OnOffButton> show_fps_button;
    engine::Ref<SoundOnOffButton> sound_button;
    engine::Ref<SoundOnOffButton> music_button;

    // Locks taps for 0.1 s and clicks; hiding the panel is the close button's own binding.
    void close_tapped();
    void vibration_tapped();
    void show_fps_tapped();
    // Flips the sound setting; the music is left as it is.
    void sound_tapped();
    // Flips the music setting, then stops the music and starts it again (it stays silent while off).
    void music_tapped();
    void leaderboard_tapped();
    void achievements_tapped();
    // Every toggle shows its setting; the frame counter follows show_fps.
    void update_view();

    void remap(const engine::CloneMap& map) override {
        map.remap(vibration_button);
        map.remap(show_fps_button);
        map.remap(sound_button);
        map.remap(music_button);
    }

protected:
    void on_enable() override { update_view(); }
};
