#pragma once
// OptionsWidget: the fold-out options. Tapping it unfolds its buttons one after another from a centre
// point to where each stood in the scene, or folds them back in; its sound and music toggles and the
// frame-counter toggle change and save the player's settings.
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/rect_transform.h"
#include "ui/sound_on_off_button.h"

class OptionsWidget : public engine::Component {
public:
    engine::Ref<SoundOnOffButton> sound_button;
    engine::Ref<SoundOnOffButton> music_button;
    // The point the buttons fold into.
    engine::Ref<engine::RectTransform> center_position;
    // The fold-out buttons, in order.
    std::vector<engine::Ref<engine::RectTransform>> buttons;
    // Seconds between successive buttons, and of one button's flight.
    float appear_delay = 0.1f;
    float fly_time = 0.15f;

    OptionsWidget() = default;
    // A copy takes the settings, not the folded state or the recorded positions.
    OptionsWidget(const OptionsWidget& other);

    bool buttons_visible() const { return _buttons_visible; }
    // Each button's position when unfolded (x, y, 0), recorded when the widget is created.
    const std::vector<engine::Vec3>& unfolded_positions() const { return _unfolded_positions; }

    // Locks taps for 0.1 s, clicks, and folds the buttons in when unfolded, out otherwise.
    void handle_tap();
    // Unfolds: button i leaves the centre after i × appear_delay and flies to its place in fly_time.
    void show_buttons();
    // Folds in with the same staggering, each button hidden on arrival; at once when `immediately`, which
    // also counts as folded for the next tap.
    void hide_buttons(bool immediately);
    // Cancels the flights running on the buttons (starts already scheduled still happen).
    void stop_tweens();
    // The sound and music icons and the camera's frame counter follow the player's settings.
    void update_view();
    void show_fps_tapped();
    void sound_tapped();
    void music_tapped();

    void remap(const engine::CloneMap& map) override;

protected:
    void awake() override;

private:
    void record_unfolded_positions();
    // Flies button `index` from `from` to `to`; deactivates it on arrival when `hide_at_end`.
    void fly(size_t index, engine::Vec3 from, engine::Vec3 to, bool hide_at_end);
    engine::Vec3 center() const;

    std::vector<engine::Vec3> _unfolded_positions;
    bool _buttons_visible = false;
};
