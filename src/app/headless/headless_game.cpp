#include "app/headless/headless_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "app/boot/data_folder.h"
#include "app/boot/database_guard.h"
#include "app/headless/game_report.h"
#include "backends/null/manifest_clip_loader.h"
#include "backends/null/null_audio_mixer.h"
#include "backends/null/null_platform.h"
#include "content/scenes/game_content.h"
#include "engine/audio/audio.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/finger_script_player.h"
#include "engine/input/fingers.h"
#include "engine/platform/platform.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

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

}  // namespace

double round4(double value) {
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

HeadlessGame::HeadlessGame(HeadlessOptions options)
    : _options(std::move(options)),
      _mixer(std::make_shared<backends::NullAudioMixer>()),
      _platform(std::make_shared<backends::NullPlatform>()) {}

HeadlessGame::~HeadlessGame() {
    if (_player) engine::fingers().remove_source(*_player);
}

bool HeadlessGame::prepare(std::string& error) {
    engine::frame_loop().reset();
    engine::log::reset_error_count();
    if (!_options.package_dir.empty()) engine::package().set_dir(_options.package_dir);
    if (!_options.data_dir.empty()) engine::set_data_dir(_options.data_dir);
    engine::random().seed_with(_options.seed);

    engine::audio().set_mixer(_mixer);
    engine::audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
        (engine::package().resources_dir() / "Sounds" / "manifest.json").string()));
    engine::platform().set_backend(_platform);

    if (!_options.script_file.empty()) {
        std::optional<engine::FingerScript> script = engine::FingerScript::load(_options.script_file, error);
        if (!script) return false;
        _player = std::make_unique<engine::FingerScriptPlayer>(std::move(*script), STEP_SECONDS);
    }
    content::register_game_content();
    return true;
}

void HeadlessGame::load() {
    const WallClock::time_point start = WallClock::now();
    const std::filesystem::path data_dir = engine::data_dir();
    _folder_lock = take_data_folder(data_dir);
    const DatabaseGuardResult databases = guard_databases(data_dir, engine::package().assets_dir());
    if (!databases.ok) throw std::runtime_error(databases.error);
    engine::scenes().load(content::GAME_SCENE);
    // The script's fingers enter below the gesture layer from the first frame on, as a player's would.
    if (_player) {
        engine::fingers().add_source(*_player);
        _player->start();
    }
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
    engine::frame_loop().run_frame(STEP_SECONDS);
    const double took = seconds_since(start);
    _frames_seconds += took;
    _slowest_frame_seconds = std::max(_slowest_frame_seconds, took);
    ++_frames;
}

void HeadlessGame::run() {
    if (!_loaded) load();
    const int64_t total = _options.frame_count();
    while (_frames < total) step();
}

engine::Json HeadlessGame::report() const {
    engine::Json report = game_report();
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
    const std::string bytes = report().dump(1) + "\n";
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(_options.report_file, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return write_in_place(_options.report_file, bytes, error);
    return engine::write_file_atomically(_options.report_file, bytes, error);
}

}  // namespace app
