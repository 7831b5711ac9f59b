#pragma once
// OutsideLinks: the addresses the interface sends the player to (privacy policy, terms of use, support
// mail, and the store page the rate-us button leads to once the parental gate is passed, when one is
// named) and the game title used as the mail subject. A data asset, resources/Data/OutsideLinks.json.
#include <string>
#include <tuple>

#include "engine/core/record.h"
#include "framework/core/ssingleton_asset.h"

class OutsideLinks : public Vesper::SSingletonAsset<OutsideLinks> {
public:
    static constexpr const char* ASSET_NAME = "OutsideLinks";

    std::string privacy_policy_url;
    std::string terms_url;
    std::string support_mail;
    std::string game_title = "Fangwick";
    // Empty: the rate-us button's gate leads nowhere.
    std::string rate_us_url;

    static constexpr auto fields() {
        return std::tuple{engine::field("privacy_policy_url", &OutsideLinks::privacy_policy_url),
                          engine::field("terms_url", &OutsideLinks::terms_url),
                          engine::field("support_mail", &OutsideLinks::support_mail),
                          engine::field("game_title", &OutsideLinks::game_title),
                          engine::field("rate_us_url", &OutsideLinks::rate_us_url)};
    }
};
