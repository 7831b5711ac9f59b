#include "app/host/game_host.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/boot/database_guard.h"
#include "content/scenes/game_content.h"
#include "engine/context/engine_context.h"
#include "engine/core/atomic_file.h"
#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/platform/device_language.h"
#include "engine/prefs/prefs.h"
#include "engine/render/draw_list_builder.h"
#include "engine/resources/data_dir.h"
#include "ui/ui_texts.h"
#include "world/game_context.h"

namespace app {

// The platform backend as the game sees it: passes every call on, except while held, when links and
// keep-awake changes are kept, to be passed on in order when released.
class GameHost::HeldPlatform final : public engine::PlatformBackend {
public:
    explicit HeldPlatform(std::shared_ptr<engine::PlatformBackend> backend) : _backend(std::move(backend)) {}

    void open_url(const std::string& url) override {
        if (_held)
            _calls.push_back({url, false});
        else
            _backend->open_url(url);
    }
    void set_keep_screen_awake(bool keep_awake) override {
        if (_held)
            _calls.push_back({std::nullopt, keep_awake});
        else
            _backend->set_keep_screen_awake(keep_awake);
    }
    engine::NetworkReachability reachability() const override { return _backend->reachability(); }
    std::string name() const override { return _backend->name(); }

    void hold() { _held = true; }
    void release() {
        _held = false;
        for (const Call& call : std::exchange(_calls, {})) {
            if (call.url)
                _backend->open_url(*call.url);
            else
                _backend->set_keep_screen_awake(call.keep_awake);
        }
    }

private:
    struct Call {
        std::optional<std::string> url;  // none: a keep-awake change
        bool keep_awake;
    };
    std::shared_ptr<engine::PlatformBackend> _backend;
    bool _held = false;
    std::vector<Call> _calls;
};

std::string game_language(std::span<const std::string> wanted) {
    using Vesper::World::UITexts;
    return engine::choose_language(wanted, UITexts::LANGUAGES, UITexts::ENGLISH);
}

GameHost::GameHost(GameBackends backends, GameFolders folders, uint64_t seed)
    : _backends(std::move(backends)),
      _engine(std::make_unique<engine::EngineContext>()),
      _game(std::make_unique<Vesper::World::GameContext>()) {
    engine::EngineContext& e = *_engine;
    engine::set_app_identity(APP_IDENTITY);
    e.package().set_dir(folders.package_dir);
    engine::set_data_dir(folders.data_dir);
    e.random().seed_with(seed);

    e.audio().set_mixer(_backends.mixer);
    e.audio().set_clip_loader(_backends.clip_loader);
    if (_backends.platform) _platform = std::make_shared<HeldPlatform>(_backends.platform);
    e.platform().set_backend(_platform);
    for (engine::PointerSource* source : _backends.pointer_sources) e.fingers().add_source(*source);
    e.keys().set_source(_backends.key_source);
    // After the cameras' own render hooks: the frame is drawn, then presented.
    e.frame_loop().add_hook(engine::FrameLoop::Stage::Render, [this] { present(); });

    content::register_game_content();
}

GameHost::~GameHost() {
    // A boot still under way uses everything below; one deferred never started.
    if (_booting.valid() && _booting.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) _booting.wait();
    set_draw_list_builder(nullptr);
    _game.reset();
    _engine.reset();
}

void GameHost::boot() {
    const std::filesystem::path data_dir = engine::data_dir();
    _folder_lock = take_data_folder(data_dir);
    // Writes a killed run never finished: no other game writes here while the lock is held.
    const std::vector<std::filesystem::path> stale = engine::sweep_atomic_temp_files(data_dir);
    if (!stale.empty())
        engine::log::info("Removed " + std::to_string(stale.size()) + " unfinished temp file(s) from " +
                          data_dir.string());
    const DatabaseGuardResult databases = guard_databases(data_dir, _engine->package().assets_dir());
    if (!databases.ok) throw std::runtime_error(databases.error);
    std::string prefs_error;
    if (!engine::prefs().open(prefs_error)) throw std::runtime_error(prefs_error);
    _engine->scenes().load(content::GAME_SCENE);
}

void GameHost::start_boot(std::launch launch) {
    if (_platform) _platform->hold();
    _booting = engine::run_in_background(launch, [this] { boot(); });
}

void GameHost::finish_boot() {
    std::future<void> booting = std::move(_booting);
    if (booting.valid()) booting.wait();
    if (_platform) _platform->release();
    if (booting.valid()) booting.get();
}

void GameHost::attach_window(const std::vector<engine::PointerSource*>& pointer_sources, engine::KeySource* key_source,
                             engine::RenderBackend* renderer) {
    for (engine::PointerSource* source : pointer_sources) {
        _backends.pointer_sources.push_back(source);
        _engine->fingers().add_source(*source);
    }
    if (key_source) {
        _backends.key_source = key_source;
        _engine->keys().set_source(key_source);
    }
    if (renderer) _backends.renderer = renderer;
}

void GameHost::set_language(std::string_view code) {
    _game->texts().load(_engine->package().resources_dir(), code.empty() ? Vesper::World::UITexts::ENGLISH : code);
}

void GameHost::step(float seconds) { _engine->frame_loop().run_frame(seconds); }

void GameHost::set_draw_list_builder(engine::DrawListBuilder* builder) {
    if (_builder) _builder->detach();
    _builder = builder;
    if (_builder) _builder->attach();
}

void GameHost::present() {
    if (!_builder) return;
    const engine::DrawList& list = _builder->finish();
    if (_backends.renderer) _backends.renderer->render(list);
}

}  // namespace app
