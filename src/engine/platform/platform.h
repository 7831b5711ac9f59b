#pragma once
// Platform services: outside links, keeping the screen awake, network reachability, the platform's name.
// The game talks to Platform; a backend (PlatformBackend) does the work. Links are checked here, before
// any backend sees them, and a backend must open them without a shell.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/context/engine_key.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // `url` has passed is_allowed_link.
    virtual void open_url(const std::string& url) = 0;
    // true: the screen never dims or locks; false: the system's own sleep setting applies again.
    virtual void set_keep_screen_awake(bool keep_awake) = 0;
    virtual NetworkReachability reachability() const = 0;
    virtual std::string name() const = 0;
};

class Platform {
public:
    explicit Platform(EngineKey);

    // Opens an http, https or mailto link; anything else is refused with a log line (false).
    bool open_url(std::string_view url);

    void set_keep_screen_awake(bool keep_awake);
    bool keep_screen_awake() const { return _keep_awake; }

    NetworkReachability internet_reachability() const { return _backend->reachability(); }
    bool internet_reachable() const { return internet_reachability() != NetworkReachability::NotReachable; }
    std::string name() const { return _backend->name(); }

    // nullptr puts back the inert default (opens nothing, no network).
    void set_backend(std::shared_ptr<PlatformBackend> backend);

private:
    std::shared_ptr<PlatformBackend> _backend;
    // Atomic: the game may boot (and ask for the screen to stay awake) beside the thread that draws.
    std::atomic<bool> _keep_awake = false;
};

Platform& platform();

}  // namespace engine
