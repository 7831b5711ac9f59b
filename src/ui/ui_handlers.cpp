#include "ui/ui_handlers.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "ui/outside_links.h"

namespace Vesper::World {

namespace {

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

void UIHandlers::gdpr_privacy_policy_tapped() { open_link(&OutsideLinks::privacy_policy_url, "privacy-policy"); }

void UIHandlers::gdpr_terms_tapped() { open_link(&OutsideLinks::terms_url, "terms-of-use"); }

}  // namespace Vesper::World
