#include "ui/ui_handlers.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/url_escape.h"
#include "engine/scene/if_alive.h"
#include "framework/ids/xxhash.h"
#include "framework/level/slevel_load_command.h"
#include "presentation/audio/sfx.h"
#include "ui/outside_links.h"
#include "ui/play_panel.h"
#include "ui/play_window.h"
#include "ui/sound_on_off_button.h"
#include "ui/ui_system.h"
#include "world/game_system.h"
#include "world/player_prefs.h"
#include "world/player_prefs_system.h"
#include "world/timeline_actions.h"
#include "world/timeline_update_system.h"
#include "world/world_system.h"

namespace Vesper::World {

namespace {

constexpr uint32_t GDPR_GATE = XXHash::of("gdpr");
constexpr const char* LINKS_ASSET = "resources/Data/OutsideLinks.json";

void open_link(std::string OutsideLinks::*link, const char* what) {
    const OutsideLinks* links = OutsideLinks::i();
    if (!links) return;  // the missing asset is already reported
    const std::string& url = links->*link;
    if (url.empty()) {
        engine::log::error(std::string("No ") + what + " link in " + LINKS_ASSET);
        return;
    }
    engine::platform().open_url(url);
}

}  // namespace

void UIHandlers::pause_tapped() { GameSystem::quit_tapped(); }

void UIHandlers::haptic_tapped() {
    const std::shared_ptr<PlayerPrefs> prefs = PlayerPrefsSystem::get_prefs();
    prefs->vibrate = !prefs->vibrate;
    PlayerPrefsSystem::save_prefs(prefs);
    UISystem::update_hud();
}

void UIHandlers::sound_tapped() {
    const std::shared_ptr<PlayerPrefs> prefs = PlayerPrefsSystem::get_prefs();
    prefs->set_sound_off(!prefs->sound_off());
    PlayerPrefsSystem::save_prefs(prefs);
    if (PlayPanel* panel = UISystem::play_panel())
        if (SoundOnOffButton* button = panel->sound_button.get()) button->set_off(prefs->sound_off());
    UISystem::update_hud();
    if (prefs->sound_off())
        SFX::stop_music();
    else
        SFX::play_music(false);
    SFX::click_positive();
}

void UIHandlers::play_window_exit_yes_tapped() { TimelineActions::restart({}); }

void UIHandlers::play_window_exit_no_tapped() {
    WorldSystem::resume_game();
    UISystem::show_exit_popup(false);
    SFX::click_positive();
}

void UIHandlers::gdpr_accept_tapped() {
    const std::shared_ptr<PlayerPrefs> prefs = PlayerPrefsSystem::get_prefs();
    prefs->set_gdpr_accepted(true);
    PlayerPrefsSystem::save_prefs(prefs);
    if (PlayWindow* window = UISystem::play_window())
        if (engine::GameObject* dialog = window->gdpr.get()) dialog->set_active(false);
    TimelineUpdateSystem::open_unique_gate(GDPR_GATE);
    SFX::click_positive();
}

void UIHandlers::gdpr_privacy_policy_tapped() { open_link(&OutsideLinks::privacy_policy_url, "privacy-policy"); }

void UIHandlers::gdpr_terms_tapped() { open_link(&OutsideLinks::terms_url, "terms-of-use"); }

void UIHandlers::contacts_tapped() {
    if (const OutsideLinks* links = OutsideLinks::i()) {
        if (links->support_mail.empty())
            engine::log::error(std::string("No support mail address in ") + LINKS_ASSET);
        else
            engine::platform().open_url(mail_link(links->support_mail, links->game_title));
    }
    SFX::click_positive();
}

void UIHandlers::contacts_gate_tapped() {
    UISystem::show_captcha(engine::if_alive(this, &UIHandlers::contacts_tapped));
    SFX::click_positive();
}

void UIHandlers::rate_us_tapped() {
    UISystem::show_captcha(&UISystem::show_rate_us);
    SFX::click_positive();
}

void UIHandlers::restart_server_tapped() {
    auto command = std::make_shared<::Vesper::SLevelLoadCommand>();
    command->source = ::Vesper::LevelLoadSource::Server;
    command->show_main_menu = false;
    WorldSystem::load_level(command);
    SFX::click_positive();
}

std::string UIHandlers::mail_link(std::string_view support_mail, std::string_view title) {
    return "mailto:" + std::string(support_mail) + "?subject=" + escape(title) + "&body=" + escape("");
}

std::string UIHandlers::escape(std::string_view url) {
    const std::string escaped = engine::url_escape(url);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

}  // namespace Vesper::World
