#include "ui/options_widget.h"

#include "dental/touch_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/fps_counter.h"
#include "presentation/camera/scamera.h"
#include "presentation/tween/stween_image_color.h"
#include "presentation/tween/stween_system.h"
#include "ui/ui_system.h"
#include "world/player_prefs_system.h"

namespace {

constexpr float TAP_LOCK_SECONDS = 0.1f;

engine::Vec3 interface_position(const engine::RectTransform& rt) {
    const engine::Vec3 p = rt.transform().position();
    return {p.x, p.y, 0.0f};
}

}  // namespace

OptionsWidget::OptionsWidget(const OptionsWidget& other)
    : Component(other),
      sound_button(other.sound_button),
      music_button(other.music_button),
      center_position(other.center_position),
      buttons(other.buttons),
      appear_delay(other.appear_delay),
      fly_time(other.fly_time) {}

void OptionsWidget::awake() { record_unfolded_positions(); }

void OptionsWidget::record_unfolded_positions() {
    // Buttons set after creation are recorded on first use, before anything has moved them.
    for (size_t i = _unfolded_positions.size(); i < buttons.size(); ++i) {
        const engine::RectTransform* rt = buttons[i].get();
        _unfolded_positions.push_back(rt ? interface_position(*rt) : engine::Vec3{});
    }
}

void OptionsWidget::handle_tap() {
    if (auto* touch = Vesper::World::TouchController::i()) touch->set_lock_delay(TAP_LOCK_SECONDS);
    SFX::click_positive();
    if (_buttons_visible)
        hide_buttons(false);
    else
        show_buttons();
    _buttons_visible = !_buttons_visible;
}

engine::Vec3 OptionsWidget::center() const {
    const engine::RectTransform* c = center_position.get();
    return c ? interface_position(*c) : engine::Vec3{};
}

void OptionsWidget::show_buttons() {
    record_unfolded_positions();
    update_view();
    stop_tweens();
    hide_buttons(true);
    for (size_t i = 0; i < buttons.size() && i < _unfolded_positions.size(); ++i) {
        // Scheduled on the widget's own object: folding in cancels the flights on the buttons, not these
        // scheduled starts, and a destroyed widget takes them with it.
        STweenSystem::delayed_call(&game_object(), static_cast<float>(i) * appear_delay,
                                   engine::if_alive(this, [i](OptionsWidget& w) {
                                       if (i >= w.buttons.size()) return;
                                       engine::RectTransform* rt = w.buttons[i].get();
                                       if (!rt) return;
                                       rt->game_object().set_active(true);
                                       w.fly(i, w.center(), w._unfolded_positions[i], false);
                                   }));
    }
}

void OptionsWidget::hide_buttons(bool immediately) {
    record_unfolded_positions();
    stop_tweens();
    if (immediately) {
        for (const auto& button : buttons)
            if (engine::RectTransform* rt = button.get()) rt->game_object().set_active(false);
        // Folded away at once (a menu opening, say): the next tap must unfold them, not fold them again.
        _buttons_visible = false;
        return;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        STweenSystem::delayed_call(&game_object(), static_cast<float>(i) * appear_delay,
                                   engine::if_alive(this, [i](OptionsWidget& w) {
                                       if (i >= w.buttons.size()) return;
                                       engine::RectTransform* rt = w.buttons[i].get();
                                       if (!rt) return;
                                       if (auto* fade = rt->game_object().get_component<STweenImageColor>())
                                           fade->tween_to_initial();
                                       w.fly(i, interface_position(*rt), w.center(), true);
                                   }));
    }
}

void OptionsWidget::fly(size_t index, engine::Vec3 from, engine::Vec3 to, bool hide_at_end) {
    engine::RectTransform* rt = buttons[index].get();
    engine::Ref<engine::GameObject> button(&rt->game_object());
    rt->transform().set_position(from);
    engine::TweenHandle flight = STweenSystem::value(&rt->game_object(), from, to, fly_time, [button](engine::Vec3 p) {
        if (engine::GameObject* b = button.get()) b->transform().set_position(p);
    });
    if (hide_at_end)
        flight.set_on_complete([button] {
            if (engine::GameObject* b = button.get()) b->set_active(false);
        });
}

void OptionsWidget::stop_tweens() {
    for (const auto& button : buttons)
        if (engine::RectTransform* rt = button.get()) STweenSystem::stop(&rt->game_object());
}

void OptionsWidget::update_view() {
    const auto prefs = Vesper::World::PlayerPrefsSystem::get_prefs();
    if (SoundOnOffButton* b = sound_button.get()) b->set_off(prefs->sound_off());
    if (SoundOnOffButton* b = music_button.get()) b->set_off(prefs->music_off);
    if (SCamera* camera = SCamera::i())
        if (FpsCounter* counter = camera->fps_counter.get()) counter->set_enabled(prefs->show_fps);
}

void OptionsWidget::show_fps_tapped() {
    auto prefs = Vesper::World::PlayerPrefsSystem::get_prefs();
    prefs->show_fps = !prefs->show_fps;
    Vesper::World::PlayerPrefsSystem::save_prefs(prefs);
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
}

void OptionsWidget::sound_tapped() {
    auto prefs = Vesper::World::PlayerPrefsSystem::get_prefs();
    prefs->set_sound_off(!prefs->sound_off());
    Vesper::World::PlayerPrefsSystem::save_prefs(prefs);
    if (prefs->sound_off())
        SFX::stop_music();
    else
        SFX::play_music(false);
    if (SoundOnOffButton* b = sound_button.get()) b->set_off(prefs->sound_off());
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
}

void OptionsWidget::music_tapped() {
    auto prefs = Vesper::World::PlayerPrefsSystem::get_prefs();
    prefs->music_off = !prefs->music_off;
    Vesper::World::PlayerPrefsSystem::save_prefs(prefs);
    if (SoundOnOffButton* b = music_button.get()) b->set_off(prefs->music_off);
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
    // Starting again does nothing while music or sound is off.
    SFX::stop_music();
    SFX::play_music(false);
}

void OptionsWidget::remap(const engine::CloneMap& map) {
    map.remap(sound_button);
    map.remap(music_button);
    map.remap(center_position);
    map.remap(buttons);
}
