// The game's window loop on SDL's dummy video driver: a minimised window neither steps nor draws
// the game and blocks on the event queue instead of spinning, and sound falls back to the silent mixer
// when no audio device opens or the device goes away. The operating system's side (a minimise, a
// device unplugged) is played by events pushed onto SDL's queue.
#include "app/window/window_game.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "app/host/game_host.h"
#include "backends/sdl/sdl_audio.h"
#include "common/sdl_simulated_events.h"
#include "common/temp_dir.h"
#include "engine/audio/audio.h"
#include "engine/context/engine_context.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"

namespace {

double thread_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

class WindowGameTest : public ::testing::Test {
protected:
    // Opens and boots the game in a window on the dummy video driver, with `audio_driver` for sound.
    void open(const char* audio_driver) {
        // No GL driver is loaded (one leaks inside itself each time it is loaded and unloaded).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", audio_driver, 1);
        app::HeadlessOptions options;
        options.data_dir = dir.path().string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        game = std::make_unique<app::WindowGame>(options);
        std::string error;
        ASSERT_TRUE(game->open(error)) << error;
        game->boot();
    }
    void TearDown() override {
        game.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }
    int64_t frames() { return game->host().engine().clock().frame_count(); }
    bool silent() { return !dynamic_cast<backends::SdlAudioMixer*>(&game->host().engine().audio().mixer()); }
    // Runs frames until the audio has opened or failed to (it opens on a worker after the first frame).
    void run_until_audio_settles() {
        for (int i = 0; i < 500 && silent() && log.count("the game runs silent") == 0; ++i) {
            ASSERT_TRUE(game->run_once());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    testing_support::TempDir dir;
    engine::log::Capture log;
    std::unique_ptr<app::WindowGame> game;
};

TEST_F(WindowGameTest, AMinimisedWindowStopsTheGameAndWaitsOnEvents) {
    open("dummy");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->run_once());
    const int64_t running = frames();
    EXPECT_GE(running, 3);

    testing_support::simulated::window_minimised();
    ASSERT_TRUE(game->run_once());  // reads the minimise
    const int64_t at_minimise = frames();
    const auto wall_start = std::chrono::steady_clock::now();
    const double cpu_start = thread_cpu_seconds();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(game->run_once());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    const double cpu = thread_cpu_seconds() - cpu_start;
    EXPECT_EQ(frames(), at_minimise) << "no frame is stepped while minimised";
    EXPECT_GE(wall, 4 * app::WindowGame::HIDDEN_WAIT_MS * 0.001 * 0.9) << "each pass waits on the queue";
    EXPECT_LT(cpu, wall * 0.25) << "waiting must not spin: " << cpu << " s of CPU in " << wall << " s";

    testing_support::simulated::window_restored();
    ASSERT_TRUE(game->run_once());
    EXPECT_EQ(frames(), at_minimise + 1) << "a restored window steps again";
}

TEST_F(WindowGameTest, NoAudioDeviceIsOneLineAndTheSilentMixer) {
    open("no-such-audio-driver");
    run_until_audio_settles();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->run_once());
    EXPECT_TRUE(silent());
    EXPECT_EQ(log.count("the game runs silent"), 1);
    EXPECT_EQ(log.errors(), 1) << "the game's clips still load, silent";
}

TEST_F(WindowGameTest, ALostAudioDeviceHandsOverToTheSilentMixer) {
    open("dummy");
    EXPECT_TRUE(silent()) << "the game starts before its audio";
    run_until_audio_settles();
    ASSERT_FALSE(silent()) << "the dummy driver opens a device";
    testing_support::simulated::audio_device_removed();
    const int64_t before = frames();
    ASSERT_TRUE(game->run_once());
    EXPECT_TRUE(silent());
    EXPECT_EQ(log.count("the device went away"), 1);
    EXPECT_EQ(frames(), before + 1) << "the game goes on";
}

// A switch to full screen and back can deliver the window's new size only after the next frame: each
// frame is laid out for the drawable as it is then.
TEST_F(WindowGameTest, EachFrameTakesTheDrawableSizeEvenWhenNoResizeWasAnnounced) {
    open("dummy");
    ASSERT_TRUE(game->run_once());
    const engine::Screen& screen = game->host().engine().screen();
    for (const auto& [w, h] : {std::pair{960, 600}, std::pair{1440, 900}, std::pair{640, 480}}) {
        testing_support::simulated::window_resized_without_event(w, h);
        ASSERT_TRUE(game->run_once());
        EXPECT_EQ(testing_support::simulated::drawable_size(), std::pair(w, h));
        EXPECT_EQ(std::pair(screen.width(), screen.height()), std::pair(w, h));
    }
}

}  // namespace
