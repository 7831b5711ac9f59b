#pragma once
// UIHandlers: the handlers the play window's buttons are bound to. Each does one small thing through the
// game-flow systems: the treatment's home button, the vibration and sound toggles, the exit confirmation,
// the consent dialog, the contact and rate-us buttons behind the parental gate, and the restart from the
// server's level.
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace Vesper::World {

class UIHandlers : public engine::Component {
public:
    // Leaves the treatment: the scene is cleared and reloaded (GameSystem::quit_tapped).
    void pause_tapped();
    // Flips the vibration setting, saves it, and the HUD's strike-through follows.
    void haptic_tapped();
    // Flips the sound setting, saves it, the play panel's sound icon shows it, and the music stops (sound
    // off) or starts again without fade-in (sound on). Clicks.
    void sound_tapped();
    // The exit confirmation's yes: every tween cancelled, the world cleared, the scene reloaded (the same
    // level command loads again).
    void play_window_exit_yes_tapped();
    // Its no: the game resumes and the confirmation hides. Clicks.
    void play_window_exit_no_tapped();
    // Stores the player's consent, hides the consent dialog and opens the timeline gate "gdpr", so the
    // start timeline goes on in the next frame. Accepting again changes nothing more. Clicks.
    void gdpr_accept_tapped();
    // Open the configured privacy-policy and terms-of-use links in the device's browser.
    void gdpr_privacy_policy_tapped();
    void gdpr_terms_tapped();
    // Opens the support mail link (mail_link()). Clicks.
    void contacts_tapped();
    // The contact button: the parental gate, which runs contacts_tapped once answered. Clicks.
    void contacts_gate_tapped();
    // The rate-us button: the parental gate, which runs UISystem::show_rate_us once answered. Clicks.
    void rate_us_tapped();
    // Loads the server's level (none is shipped: the load falls back to the first level). Clicks.
    void restart_server_tapped();

    // "mailto:" support address "?subject=" escaped title "&body=" (an escaped empty body).
    static std::string mail_link(std::string_view support_mail, std::string_view title);
    // engine::url_escape, then every "+" (a space) written "%20", as mail programs read it.
    static std::string escape(std::string_view url);
};

}  // namespace Vesper::World
