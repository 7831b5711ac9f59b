#include "engine/platform/platform.h"

#include "engine/core/log.h"
#include "engine/platform/link_filter.h"

namespace engine {

namespace {
class InertPlatform final : public PlatformBackend {
public:
    void open_url(const std::string& url) override { log::info("platform: no backend to open " + url); }
    void set_keep_screen_awake(bool) override {}
    NetworkReachability reachability() const override { return NetworkReachability::NotReachable; }
    std::string name() const override { return "none"; }
};
}  // namespace

Platform::Platform(EngineKey) : _backend(std::make_shared<InertPlatform>()) {}

bool Platform::open_url(std::string_view url) {
    std::string reason;
    if (!is_allowed_link(url, reason)) {
        log::error("platform: refused to open \"" + printable(url) + "\": " + reason);
        return false;
    }
    _backend->open_url(std::string(url));
    return true;
}

void Platform::set_keep_screen_awake(bool keep_awake) {
    _keep_awake = keep_awake;
    _backend->set_keep_screen_awake(keep_awake);
}

void Platform::set_backend(std::shared_ptr<PlatformBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<InertPlatform>();
}

}  // namespace engine
