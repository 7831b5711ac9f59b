#include "ui/options_panel.h"

#include "dental/touch_controller.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/fps_counter.h"
#include "presentation/camera/scamera.h"
#include "ui/ui_system.h"
#include "world/player_prefs.h"
#include "world/player_prefs_system.h"

namespace {

constexpr float TAP_LOCK_SECONDS = 0.1f;

using Vesper::World::PlayerPrefsSystem;

}  // namespace

void OptionsPanel::close_tapped() {
    if (auto* touch = Vesper::World::TouchController::i()) touch->set_lock_delay(TAP_LOCK_SECONDS);
    SFX::click_positive();
}

void OptionsPanel::vibration_tapped() {
    auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->vibrate = !prefs->vibrate;
    PlayerPrefsSystem::save_prefs(prefs);
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
}

void OptionsPanel::show_fps_tapped() {
    auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->show_fps = !prefs->show_fps;
    PlayerPrefsSystem::save_prefs(prefs);
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
}

void OptionsPanel::sound_tapped() {
    auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->set_sound_off(!prefs->sound_off());
    PlayerPrefsSystem::save_prefs(prefs);
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
}

void OptionsPanel::music_tapped() {
    auto prefs = PlayerPrefsSystem::get_prefs();
    prefs->music_off = !prefs->music_off;
    PlayerPrefsSystem::save_prefs(prefs);
    update_view();
    Vesper::World::UISystem::update_hud();
    SFX::click_positive();
    SFX::stop_music();
    SFX::play_music(false);
}

void OptionsPanel::leaderboard_tapped() { SFX::click_positive(); }

void OptionsPanel::achievements_tapped() { SFX::click_positive(); }

void OptionsPanel::update_view() {
    const auto prefs = PlayerPrefsSystem::get_prefs();
    if (OnOffButton* b = show_fps_button.get()) b->set_on(prefs->show_fps);
    if (OnOffButton* b = vibration_button.get()) b->set_on(prefs->vibrate);
    if (SoundOnOffButton* b = sound_button.get()) b->set_off(prefs->sound_off());
    if (SoundOnOffButton* b = music_button.get()) b->set_off(prefs->music_off);
    if (SCamera* camera = SCamera::i())
        if (FpsCounter* counter = camera->fps_counter.get()) counter->set_enabled(prefs->show_fps);
}
