#include "app/window/window_game.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/boot/data_folder.h"
#include "app/boot/database_guard.h"
#include "app/window/frame_drawing.h"
#include "backends/null/null_audio_mixer.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_events.h"
#include "backends/sdl/sdl_platform.h"
#include "content/scenes/game_content.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/fingers.h"
#include "engine/input/keys.h"
#include "engine/platform/platform.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

WindowGame::WindowGame(HeadlessOptions options) : _options(std::move(options)) {}

WindowGame::~WindowGame() { shut_down(); }

bool WindowGame::open(std::string& error) {
    engine::frame_loop().reset();
    if (!_options.package_dir.empty()) engine::package().set_dir(_options.package_dir);
    if (!_options.data_dir.empty()) engine::set_data_dir(_options.data_dir);

    backends::SdlDisplay::WindowOptions window;
    window.icon_file = (engine::package().resources_dir() / "Textures" / "icon.png").string();
    _display = backends::SdlDisplay::open_window(window, error);
    if (!_display) return false;
    _events = std::make_unique<backends::SdlEvents>(*_display);
    engine::fingers().add_source(*_events);
    engine::keys().add_source(*_events);

    std::string audio_error;
    std::shared_ptr<backends::SdlAudioMixer> mixer = backends::SdlAudioMixer::open(audio_error);
    if (mixer) {
        engine::audio().set_mixer(mixer);
        engine::audio().set_clip_loader(
            std::make_shared<backends::SdlClipLoader>(engine::package().resources_dir() / "Sounds", mixer->bank()));
    } else {
        engine::log::error("audio: " + audio_error + "; the game runs silent");
        engine::audio().set_mixer(std::make_shared<backends::NullAudioMixer>());
    }
    engine::platform().set_backend(std::make_shared<backends::SdlPlatform>());
    _drawing = std::make_unique<FrameDrawing>(*_display);
    content::register_game_content();
    return true;
}

void WindowGame::boot() {
    _folder_lock = take_data_folder(engine::data_dir());
    const DatabaseGuardResult databases = guard_databases(engine::data_dir(), engine::package().assets_dir());
    if (!databases.ok) throw std::runtime_error(databases.error);
    engine::scenes().load(content::GAME_SCENE);
}

void WindowGame::run() {
    boot();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME_SECONDS));
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    for (;;) {
        const backends::SdlEvents::Report report = _events->hidden() ? _events->wait(100) : _events->pump();
        if (report.quit) break;
        if (report.audio_device_lost) {
            engine::log::error("audio: the device went away; the game goes on silent");
            engine::audio().set_mixer(std::make_shared<backends::NullAudioMixer>());
        }
        if (_events->hidden()) {
            // Game time stands still while nobody can see it.
            last = next = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        const double step = std::min(std::chrono::duration<double>(now - last).count(), MAX_STEP_SECONDS);
        last = now;
        engine::frame_loop().run_frame(static_cast<float>(step));
        if (!_display->vsync()) {
            next += frame;
            const Clock::time_point after = Clock::now();
            if (next > after)
                std::this_thread::sleep_until(next);
            else
                next = after;
        }
    }
}

void WindowGame::shut_down() {
    // Scenes first (their components still talk to the backends), then the backends.
    engine::frame_loop().reset();
    _drawing.reset();
    _events.reset();
    engine::audio().set_mixer(nullptr);
    engine::audio().set_clip_loader(nullptr);
    engine::platform().set_backend(nullptr);
    _display.reset();
    _folder_lock.reset();
}

}  // namespace app
