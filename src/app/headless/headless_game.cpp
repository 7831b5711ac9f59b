#include "app/headless/headless_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay_bot.h"
#include "app/headless/game_report.h"
#include "app/headless/patient_log.h"
#include "app/headless/tutorial_log.h"
#include "app/host/game_host.h"
#include "backends/null/manifest_clip_loader.h"
#include "backends/null/null_audio_mixer.h"
#include "backends/null/null_key_source.h"
#include "backends/null/null_platform.h"
#include "backends/null/null_render_backend.h"
#include "engine/core/atomic_file.h"
#include "engine/input/finger_script_player.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/draw_list_json.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/resources/package.h"
#include "world/game_system.h"

namespace app {

namespace {

using WallClock = std::chrono::steady_clock;

double seconds_since(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// A report path that is not a regular file (a link, a pipe, /dev/stdout) is written through, as a shell
// redirection would, never replaced by a rename: the link and the device stay what they are.
bool write_in_place(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (::close(fd) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A path that is not a regular file is written through (see write_in_place); any other is replaced atomically.
bool write_output(const std::string& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return write_in_place(path, bytes, error);
    return engine::write_file_atomically(path, bytes, error);
}

}  // namespace

double round4(double value) {
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

HeadlessGame::HeadlessGame(HeadlessOptions options, engine::RenderBackend* renderer)
    : _options(std::move(options)),
      _mixer(std::make_shared<backends::NullAudioMixer>()),
      _platform(std::make_shared<backends::NullPlatform>()),
      _keys(std::make_unique<backends::NullKeySource>()),
      _null_renderer(renderer ? nullptr : std::make_unique<backends::NullRenderBackend>()),
      _renderer(renderer ? renderer : _null_renderer.get()),
      _patients(std::make_unique<PatientLog>()),
      _tutorial(std::make_unique<TutorialLog>()) {}

HeadlessGame::~HeadlessGame() {
    // The fingers leave the gesture layer while the host still runs it.
    _bot.reset();
    _player.reset();
    _host.reset();
    _builder.reset();
}

bool HeadlessGame::prepare(std::string& error) {
    if (!_options.script_file.empty()) {
        std::optional<engine::FingerScript> script = engine::FingerScript::load(_options.script_file, error);
        if (!script) return false;
        _player = std::make_unique<engine::FingerScriptPlayer>(std::move(*script), STEP_SECONDS);
        _player->set_key_output([keys = _keys.get()](const engine::KeyEvent& e) {
            if (e.down)
                keys->press(e.key);
            else
                keys->release(e.key);
        });
    }
    const std::filesystem::path resources =
        engine::Package::resolve_dir(_options.package_dir, APP_IDENTITY.name) / "resources";
    const std::filesystem::path manifest = resources / "Sounds" / "manifest.json";
    if (!_options.draw_list_file.empty() && _null_renderer) {
        // A missing or unreadable catalogue is logged; its sprites are listed by name all the same.
        _catalogue = std::make_unique<engine::SpriteCatalogue>();
        _catalogue->load(resources / "Textures" / "atlas.json");
        _builder = std::make_unique<engine::DrawListBuilder>(*_catalogue);
    }
    GameBackends backends{
        .mixer = _mixer,
        .clip_loader = std::make_shared<backends::ManifestClipLoader>(manifest.string()),
        .platform = _platform,
        .pointer_sources = {},
        .key_source = _keys.get(),
        .renderer = _renderer,
    };
    if (_options.autoplay) _bot = std::make_unique<autoplay::AutoplayBot>(*_patients);
    if (_player) backends.pointer_sources.push_back(_player.get());
    if (_bot) backends.pointer_sources.push_back(_bot.get());
    _host = std::make_unique<GameHost>(std::move(backends), GameFolders{_options.package_dir, _options.data_dir},
                                       _options.seed);
    _host->set_language(_options.language);
    // The run's screen: a script's taps are in its own screen's pixels, so its screen wins over --size.
    if (!_player) engine::screen().set_size(_options.width, _options.height);
    engine::screen().set_safe_insets(_options.safe_insets);
    // The patient flow keeps the table with the game context the host has just built.
    Vesper::World::GameSystem::clear_procedure_overrides();
    for (const auto& [key, text] : _options.procedures) Vesper::World::GameSystem::set_procedure_override(key, text);
    return true;
}

void HeadlessGame::load() {
    assert(_host && "HeadlessGame::prepare must succeed before the game loads");
    const WallClock::time_point start = WallClock::now();
    _host->boot();
    // The script's fingers enter below the gesture layer from the first frame on, as a player's would.
    if (_player) _player->start();
    _loaded = true;
    _boot_seconds = seconds_since(start);
}

void HeadlessGame::boot() {
    const WallClock::time_point start = WallClock::now();
    load();
    step();
    _boot_seconds = seconds_since(start);
}

void HeadlessGame::step() {
    const WallClock::time_point start = WallClock::now();
    _host->step(STEP_SECONDS);
    const double took = seconds_since(start);
    _frames_seconds += took;
    _slowest_frame_seconds = std::max(_slowest_frame_seconds, took);
    ++_frames;
    _patients->observe();
    _tutorial->observe();
}

void HeadlessGame::pause_autoplay(bool paused) {
    if (_bot) _bot->set_paused(paused);
}

bool HeadlessGame::autoplay_done() const {
    return _options.autoplay && _patients->finished_count() >= *_options.autoplay;
}

void HeadlessGame::run() {
    if (!_loaded) load();
    const int64_t total = _options.frame_count();
    while (_frames < total) {
        const bool done = autoplay_done();
        if (done && !_builder) break;
        const bool last = _frames == total - 1 || done;
        if (last && _builder) _host->set_draw_list_builder(_builder.get());
        step();
        if (last) break;
    }
}

engine::Json HeadlessGame::report() const {
    engine::Json report = game_report(*_patients);
    report["tutorial"] = _tutorial->to_json();
    report["frames"] = _frames;
    engine::Json timing = engine::Json::object();
    timing["boot_ms"] = round4(_boot_seconds * 1000.0);
    timing["frames_ms"] = round4(_frames_seconds * 1000.0);
    timing["mean_frame_us"] = round4(_frames > 0 ? _frames_seconds * 1e6 / static_cast<double>(_frames) : 0.0);
    timing["slowest_frame_us"] = round4(_slowest_frame_seconds * 1e6);
    report["timing"] = timing;
    return report;
}

bool HeadlessGame::write_report(std::string& error) const {
    if (_options.report_file.empty()) return true;
    return write_output(_options.report_file, report().dump(1) + "\n", error);
}

bool HeadlessGame::write_draw_list(const engine::DrawList& list, std::string& error) const {
    if (_options.draw_list_file.empty()) return true;
    return write_output(_options.draw_list_file, engine::draw_list_json(list), error);
}

bool HeadlessGame::write_draw_list(std::string& error) const {
    if (!_builder) return true;
    // No frame run (--frames 0): the frame as the loaded scene would draw it.
    if (_frames == 0) _builder->build();
    return write_draw_list(_builder->list(), error);
}

}  // namespace app
