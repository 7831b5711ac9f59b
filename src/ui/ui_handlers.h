#pragma once
// UIHandlers: the handlers the play window's buttons are bound to. Each does one small thing through the
// game-flow systems. Here: the treatment's home button and the consent dialog's accept, privacy-policy and
// terms buttons.
#include "engine/scene/component.h"

namespace Vesper::World {

class UIHandlers : public engine::Component {
public:
    // Leaves the treatment: the scene is cleared and reloaded (GameSystem::quit_tapped).
    void pause_tapped();
    // Stores the player's consent, hides the consent dialog and opens the timeline gate "gdpr", so the
    // start timeline goes on in the next frame. Accepting again changes nothing more. Clicks.
    void gdpr_accept_tapped();
    // Open the configured privacy-policy and terms-of-use links in the device's browser.
    void gdpr_privacy_policy_tapped();
    void gdpr_terms_tapped();
};

}  // namespace Vesper::World
