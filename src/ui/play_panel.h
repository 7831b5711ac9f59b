#pragma once
// PlayPanel: the in-game panel of the play window: the home and rate-us buttons, the strike-through
// over the vibration button, the sound toggle, and the level-progress group with the tool icons and the
// tool's progress bar. A holder the UI system shows, hides and fills.
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "ui/sound_on_off_button.h"
#include "ui/ui_progress_bar.h"

class PlayPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> home_button;
    engine::Ref<engine::GameObject> rate_us_button;
    // Shown while vibration is off.
    engine::Ref<engine::GameObject> haptic_button_line;
    // The tool icon and its progress bar.
    engine::Ref<engine::GameObject> level_progress;
    engine::Ref<SoundOnOffButton> sound_button;
    engine::Ref<UIProgressBar> tool_progress_bar;
    // The parent of the tool icons, each named after its tool (any letter case).
    engine::Ref<engine::GameObject> tool_icons;

    void remap(const engine::CloneMap& map) override {
        map.remap(home_button);
        map.remap(rate_us_button);
        map.remap(haptic_button_line);
        map.remap(level_progress);
        map.remap(sound_button);
        map.remap(tool_progress_bar);
        map.remap(tool_icons);
    }
};
