#include "app/window/window_game.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "app/host/game_host.h"
#include "app/window/frame_drawing.h"
#include "backends/null/manifest_clip_loader.h"
#include "backends/null/null_audio_mixer.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_events.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_render_backend.h"
#include "backends/sdl/sdl_web.h"
#include "engine/context/engine_context.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"

namespace app {

namespace {

struct OpenedAudio {
    std::shared_ptr<backends::SdlAudioMixer> mixer;
    std::shared_ptr<backends::SdlClipLoader> clip_loader;  // decoding the package's clips from the start
    std::string error;                                     // why there is no mixer
};

}  // namespace

WindowGame::WindowGame(HeadlessOptions options) : _options(std::move(options)) {}

WindowGame::~WindowGame() = default;

bool WindowGame::open(std::string& error) {
    const std::filesystem::path resources = engine::Package::resolve_dir(_options.package_dir) / "resources";
    // Once the window is open, the start pages decode and the audio device is probed (which can take tens
    // of milliseconds) beside the game's boot: the first frame waits only for the slowest. The sounds
    // decode on from there in the background.
    _drawing = std::make_unique<FrameDrawing>(resources);
    backends::SdlDisplay::WindowOptions window;
    window.icon_file = (resources / "Textures" / "icon.png").string();
    if (backends::web::in_browser()) {
        const backends::web::PageSize page = backends::web::page_size();
        if (page.width > 0 && page.height > 0) {
            window.width = page.width;
            window.height = page.height;
        }
    }
    _display = backends::SdlDisplay::open_window(window, error);
    if (!_display) return false;
    std::future<OpenedAudio> audio = std::async(backends::web::worker_launch(), [resources] {
        OpenedAudio opened;
        opened.mixer = backends::SdlAudioMixer::open(opened.error);
        if (opened.mixer)
            opened.clip_loader = std::make_shared<backends::SdlClipLoader>(resources / "Sounds", opened.mixer->bank());
        return opened;
    });
    _events = std::make_unique<backends::SdlEvents>(*_display);
    _drawing->attach(*_display);

    GameBackends backends{
        .mixer = nullptr,
        .clip_loader = nullptr,
        .platform = std::make_shared<backends::SdlPlatform>(),
        .pointer_sources = {_events.get()},
        .key_source = _events.get(),
        .renderer = &_drawing->backend(),
    };
    OpenedAudio opened = audio.get();
    _mixer = std::move(opened.mixer);
    if (_mixer) {
        backends.mixer = _mixer;
        backends.clip_loader = std::move(opened.clip_loader);
    } else {
        engine::log::error("audio: " + opened.error + "; the game runs silent");
        // The silent mixer still keeps each sound's time, so the game hears its clips end.
        backends.mixer = std::make_shared<backends::NullAudioMixer>();
        backends.clip_loader =
            std::make_shared<backends::ManifestClipLoader>((resources / "Sounds" / "manifest.json").string());
    }
    _host = std::make_unique<GameHost>(std::move(backends), GameFolders{_options.package_dir, _options.data_dir},
                                       _options.seed);
    _display->sync_screen();
    _host->set_draw_list_builder(&_drawing->builder());
    return true;
}

void WindowGame::boot() {
    _host->boot();
    _last = _next = Clock::now();
}

void WindowGame::run() {
    boot();
    while (run_once()) {
    }
}

bool WindowGame::run_once() {
    // A page is never blocked: the browser stops calling a hidden page's frames by itself.
    const bool wait = _events->hidden() && !backends::web::in_browser();
    const backends::SdlEvents::Report report = wait ? _events->wait(HIDDEN_WAIT_MS) : _events->pump();
    if (report.quit) return false;
    if (report.audio_device_lost) {
        engine::log::error("audio: the device went away; the game goes on silent");
        _host->engine().audio().set_mixer(std::make_shared<backends::NullAudioMixer>());
    }
    const Clock::time_point now = Clock::now();
    if (_events->hidden()) {
        // Game time stands still while nobody can see it.
        _last = _next = now;
        return true;
    }
    const double step = std::min(std::chrono::duration<double>(now - _last).count(), MAX_STEP_SECONDS);
    _last = now;
    _host->step(static_cast<float>(step));
    if (!_display->vsync() && !backends::web::in_browser()) {
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME_SECONDS));
        _next += frame;
        const Clock::time_point after = Clock::now();
        if (_next > after)
            std::this_thread::sleep_until(_next);
        else
            _next = after;
    }
    return true;
}

}  // namespace app
