#pragma once
// `fangwick` in a window: the real game through GameHost on the SDL backends (window and renderer, touch
// and mouse, keys, SDL_mixer, platform services), driven by the real clock at 60 frames a second: vsync
// where the renderer has it, a sleep-based limiter where not. A hidden or minimised window stops stepping
// and drawing and waits on events. Closing the window ends the run: GameHost tears the game down first,
// then the backends go in the reverse order of their making (every save was already written when made).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "app/headless/options.h"

namespace engine {
class AudioClipLoader;
}  // namespace engine

namespace backends {
class SdlAudioMixer;
class SdlDisplay;
class SdlEvents;
}  // namespace backends

namespace app {

class FrameDrawing;
class GameHost;

class WindowGame {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // The longest step one frame may take after a stall (a dragged window, a breakpoint).
    static constexpr double MAX_STEP_SECONDS = 0.1;
    // How long one pass of the loop blocks on the event queue while the window is hidden.
    static constexpr int HIDDEN_WAIT_MS = 100;

    explicit WindowGame(HeadlessOptions options);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window and makes the SDL backends; once SDL's video has started, makes the GameHost and
    // starts booting it on a worker (GameHost::start_boot), so the game boots while the window opens.
    // False with `error` when no window opens.
    bool open(std::string& error);
    // Finishes the boot open() started (GameHost::boot: another game in the data folder raises
    // DataFolderInUse, a database with no usable copy raises std::runtime_error naming it) and hands the
    // window's input and renderer to the game; the first frame's clock starts here.
    void boot();
    // Boots, then runs frames until the window is closed.
    void run();
    // One pass of the main loop after boot(): reads the events (blocking while the window is hidden),
    // then steps and draws one frame unless the window is hidden; false once the window is closed.
    bool run_once();

    GameHost& host() { return *_host; }
    // What draws the frames (its builder holds the last frame's draw list).
    FrameDrawing& drawing() { return *_drawing; }

private:
    using Clock = std::chrono::steady_clock;
    // The audio device and its clips, opened on a worker while the game starts.
    struct OpenedAudio {
        std::shared_ptr<backends::SdlAudioMixer> mixer;
        std::shared_ptr<engine::AudioClipLoader> clip_loader;  // decoding the package's clips from the start
        std::string error;                                     // why there is no mixer
    };
    // Starts opening the audio on the first call; hands the mixer to the game on the first call after it
    // has opened (or logs why there is none).
    void take_audio();
    // The frame drawing and the host, without the window's input and drawing yet.
    void make_host();

    HeadlessOptions _options;
    std::filesystem::path _resources;
    // Closed after the window is gone: closing SDL's audio can wait on its driver for a moment.
    std::shared_ptr<backends::SdlAudioMixer> _mixer;
    std::unique_ptr<backends::SdlDisplay> _display;
    std::unique_ptr<backends::SdlEvents> _events;
    std::unique_ptr<FrameDrawing> _drawing;
    bool _audio_opening = false;
    std::future<OpenedAudio> _audio;  // until take_audio() has it
    int64_t _frames = 0;              // stepped so far
    // Declared last: the game goes first, while every backend it talks to is still there.
    std::unique_ptr<GameHost> _host;
    Clock::time_point _last;  // when the last frame was stepped
    Clock::time_point _next;  // when the limiter lets the next frame start
};

}  // namespace app
