#include "app/window/window_game.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "app/host/game_host.h"
#include "app/window/frame_drawing.h"
#include "backends/null/manifest_clip_loader.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_events.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/sdl_render_backend.h"
#include "backends/sdl/sdl_web.h"
#include "engine/audio/audio.h"
#include "engine/context/engine_context.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"

namespace app {

WindowGame::WindowGame(HeadlessOptions options) : _options(std::move(options)) {}

WindowGame::~WindowGame() = default;

bool WindowGame::open(std::string& error) {
    _resources = engine::Package::resolve_dir(_options.package_dir, APP_IDENTITY.name) / "resources";
    backends::SdlDisplay::WindowOptions window;
    if (backends::web::in_browser()) {
        const backends::web::PageSize page = backends::web::page_size();
        if (page.width > 0 && page.height > 0) {
            window.width = page.width;
            window.height = page.height;
        }
    }
    // Opening the window keeps this thread loading the graphics driver for tens of milliseconds on one
    // core: the game boots on another meanwhile (its input and drawing join it in boot()). The host is
    // made only once SDL's video has started, which goes quickest with little else in the process (where
    // no session bus runs, it forks a helper to look for one).
    window.video_started = [this] {
        make_host();
        _host->start_boot(backends::web::worker_launch());
    };
    _display = backends::SdlDisplay::open_window(window, error);
    if (!_display) return false;
    _events = std::make_unique<backends::SdlEvents>(*_display);
    // Starts decoding the start pages.
    _drawing->attach(*_display);
    return true;
}

void WindowGame::make_host() {
    _drawing = std::make_unique<FrameDrawing>(_resources);
    // The game starts silent, on the clips' lengths alone: the audio opens after the first frame (see
    // take_audio). Its input and drawing come with the window.
    GameBackends backends{
        .mixer = nullptr,
        .clip_loader =
            std::make_shared<backends::ManifestClipLoader>((_resources / "Sounds" / "manifest.json").string()),
        .platform = std::make_shared<backends::SdlPlatform>(),
        .pointer_sources = {},
        .key_source = nullptr,
        .renderer = nullptr,
    };
    _host = std::make_unique<GameHost>(std::move(backends), GameFolders{_options.package_dir, _options.data_dir},
                                       _options.play_seed());
    _host->set_language(_options.language);
    _host->set_draw_list_builder(&_drawing->builder());
}

void WindowGame::take_audio() {
    if (!_audio_opening) {
        // On a worker of its own: loading SDL_mixer and probing the device can take tens of milliseconds.
        // At the normal priority: the device's own thread, started from it, inherits it.
        _audio_opening = true;
        _audio = std::async(backends::web::worker_launch(), [sounds = _resources / "Sounds"] {
            OpenedAudio opened;
            opened.mixer = backends::SdlAudioMixer::open(opened.error);
            if (opened.mixer)
                opened.clip_loader = std::make_shared<backends::SdlClipLoader>(sounds, opened.mixer->bank());
            return opened;
        });
        return;
    }
    if (!_audio.valid() || _audio.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    OpenedAudio opened = _audio.get();
    if (!opened.mixer) {
        engine::log::error("audio: " + opened.error + "; the game runs silent");
        return;
    }
    _mixer = std::move(opened.mixer);
    engine::Audio& audio = _host->engine().audio();
    audio.set_clip_loader(std::move(opened.clip_loader));
    audio.hand_over(_mixer);
}

void WindowGame::boot() {
    _host->finish_boot();
    // The engine is the game's own again: the window's input and drawing join it.
    _host->attach_window({_events.get()}, _events.get(), &_drawing->backend());
    _display->sync_screen();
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
        _host->engine().audio().set_mixer(nullptr);
    }
    if (_frames > 0) {
        // Once the first frame is on the screen: the audio, and the window's icon.
        take_audio();
        if (_frames == 1) _display->set_icon((_resources / "Textures" / "icon.png").string());
    }
    const Clock::time_point now = Clock::now();
    if (_events->hidden()) {
        // Game time stands still while nobody can see it.
        _last = _next = now;
        return true;
    }
    const double step = std::min(std::chrono::duration<double>(now - _last).count(), MAX_STEP_SECONDS);
    _last = now;
    // Every frame is laid out for the drawable as it is now: a switch to or from full screen does not
    // always announce its new size before the next frame is drawn.
    _display->sync_screen();
    _host->step(static_cast<float>(step));
    ++_frames;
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
