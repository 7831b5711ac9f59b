#pragma once
// GameHost: the one start-up path of the game. It takes the backends as parameters, builds the engine
// context and the game context beside it, installs the backends, folders, seed and content, checks the
// databases, loads the game scene and steps frames; its destructor tears everything down in order (the
// game context first). The headless game and the window are thin callers of it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/boot/data_folder.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input/key_source.h"
#include "engine/input/pointer_input.h"
#include "engine/platform/platform.h"
#include "engine/render/render_backend.h"
#include "engine/resources/data_folder_lock.h"

namespace engine {
class DrawListBuilder;
class EngineContext;
}  // namespace engine
namespace Vesper::World {
class GameContext;
}

namespace app {

// What the game runs on. Sources and the renderer are borrowed: they must outlive the host. Empty
// pointers leave the engine's silent, inert defaults in place.
struct GameBackends {
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioClipLoader> clip_loader;
    std::shared_ptr<engine::PlatformBackend> platform;
    // Fed in this order, every frame, before the gesture layer raises its events.
    std::vector<engine::PointerSource*> pointer_sources;
    engine::KeySource* key_source = nullptr;
    engine::RenderBackend* renderer = nullptr;
};

// Where the game's files are.
struct GameFolders {
    std::filesystem::path package_dir;  // empty: the default package folder
    std::filesystem::path data_dir;     // empty: the environment's choice
};

// The language the game speaks on a device that asks for `wanted` (language tags or locale names, most
// wanted first): the first the game is written in, by language and region, else English.
std::string game_language(std::span<const std::string> wanted);

class GameHost {
public:
    GameHost(GameBackends backends, GameFolders folders, uint64_t seed);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Claims the data folder for this game (held until the host goes), checks the databases (damaged
    // installed files are kept aside) and loads the game scene; it starts with the next frame. Raises
    // DataFolderInUse when another game holds the folder, std::runtime_error naming the database that has
    // no usable copy anywhere.
    void boot();
    // boot() on a worker (`launch`: std::launch::deferred where there are no threads, which boots in
    // finish_boot()), while the calling thread goes on with work of its own that must stay on it (opening
    // the window). Until finish_boot() the caller touches neither the host nor the engine, and the backends
    // are only ever called from the calling thread: the platform's calls the boot makes (keeping the screen
    // awake) wait, and are made in finish_boot(). A host destroyed meanwhile waits for its boot.
    void start_boot(std::launch launch);
    // Waits for the boot start_boot() began and makes the platform calls it held; raises what boot() raised.
    void finish_boot();
    // The input sources and the renderer of a window that opened while the game booted: fed and drawn from
    // the next frame on, as those given at construction are. Not while booting.
    void attach_window(const std::vector<engine::PointerSource*>& pointer_sources, engine::KeySource* key_source,
                       engine::RenderBackend* renderer);
    // One frame of `seconds`.
    void step(float seconds);

    // Where the frames' draw lists come from: from the next frame on, the builder draws the cameras'
    // passes and the renderer is handed its finished list at the end of every frame (nullptr stops it;
    // until one is set the renderer is handed nothing). The builder must outlive the host or a later call.
    void set_draw_list_builder(engine::DrawListBuilder* builder);

    // The language of the interface's texts, read from the package; before boot(), as the scenes take
    // their words when they are built. Without a call, or with an empty code, English.
    void set_language(std::string_view code);

    engine::EngineContext& engine() { return *_engine; }
    Vesper::World::GameContext& game() { return *_game; }

private:
    void present();

    class HeldPlatform;

    GameBackends _backends;
    std::shared_ptr<HeldPlatform> _platform;  // wraps _backends.platform
    // Released last, once the databases in the folder are closed.
    std::optional<engine::DataFolderLock> _folder_lock;
    std::unique_ptr<engine::EngineContext> _engine;
    std::unique_ptr<Vesper::World::GameContext> _game;
    engine::DrawListBuilder* _builder = nullptr;
    std::future<void> _booting;  // from start_boot() to finish_boot()
};

}  // namespace app
