#pragma once
// The headless platform: records every call so tests can see what the game asked for.
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace backends {

class NullPlatform final : public engine::PlatformBackend {
public:
    void open_url(const std::string& url) override { _opened.push_back(url); }
    void set_keep_screen_awake(bool keep_awake) override { _keep_awake_calls.push_back(keep_awake); }
    engine::NetworkReachability reachability() const override { return _reachability; }
    std::string name() const override { return _name; }

    void set_reachability(engine::NetworkReachability r) { _reachability = r; }
    // "headless" unless told otherwise ("Android" lets tests reach the phone-only code).
    void set_name(std::string name) { _name = std::move(name); }
    // Every link opened, in order.
    const std::vector<std::string>& opened_links() const { return _opened; }
    // The value of every keep-awake call, in order.
    const std::vector<bool>& keep_awake_calls() const { return _keep_awake_calls; }

private:
    std::vector<std::string> _opened;
    std::vector<bool> _keep_awake_calls;
    engine::NetworkReachability _reachability = engine::NetworkReachability::ViaLocalArea;
    std::string _name = "headless";
};

}  // namespace backends
