#pragma once
// Platform services over SDL: outside links through SDL_OpenURL (the engine has already filtered
// them), the screen saver held off while the game keeps the screen awake, and SDL's platform name.
#include "engine/platform/platform.h"

namespace backends {

class SdlPlatform final : public engine::PlatformBackend {
public:
    void open_url(const std::string& url) override;
    void set_keep_screen_awake(bool keep_awake) override;
    engine::NetworkReachability reachability() const override { return engine::NetworkReachability::ViaLocalArea; }
    std::string name() const override;
};

}  // namespace backends
