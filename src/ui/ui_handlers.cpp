#include "ui/ui_handlers.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "framework/ids/xxhash.h"
#include "presentation/audio/sfx.h"
#include "ui/outside_links.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "world/game_system.h"
#include "world/player_prefs.h"
#include "world/player_prefs_system.h"
#include "world/timeline_update_system.h"

namespace Vesper::World {

namespace {

constexpr uint32_t GDPR_GATE = XXHash::of("gdpr");

void open_link(std::string OutsideLinks::*link, const char* what) {
    const OutsideLinks* links = OutsideLinks::i();
    if (!links) return;  // the missing asset is already reported
    const std::string& url = links->*link;
    if (url.empty()) {
        engine::log::error(std::string("No ") + what + " link in resources/Data/OutsideLinks.json");
        return;
    }
    engine::platform().open_url(url);
}

}  // namespace

void UIHandlers::pause_tapped() { GameSystem::quit_tapped(); }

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

}  // namespace Vesper::World
