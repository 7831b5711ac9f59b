// fangwick-window-session: a long session in a window, for its memory: the autoplay bot plays PATIENTS
// patients (hallway and surgery in turn) for at most SECONDS of wall-clock time, at the 60 Hz step but
// unpaced, every frame drawn by the SDL backend and presented. Prints the frames run, the patients played,
// the most atlas pages that were textures at once, the peak and last resident set in kB (compare the peak
// with fangwick-bare-window's under /usr/bin/time, a window on the same display: SDL_VIDEODRIVER=x11;
// bench/window/session-figures does both) and the slowest frame's step and drawing in ms (a scene
// change's, which makes the new scene's pages).
//   fangwick-window-session [--package DIR] [--data-dir DIR] [--patients N] [--seconds S] [--seed N]
//                           [--trace N]
// --trace N writes, every N frames, the pages that are textures, the resident set and its peak so far to
// stderr.
// Under a display (DISPLAY set) it opens a real window, otherwise SDL's offscreen driver, under which the
// resident set grows by some hundred kB with every frame presented (under a display it does not):
// measure memory under a display (Xvfb will do).
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/boot/data_folder.h"
#include "app/headless/headless_game.h"
#include "app/headless/patient_log.h"
#include "app/host/game_host.h"
#include "app/window/frame_drawing.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "bench/window/bench_game.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/resources/package.h"

namespace {

// A figure of /proc/self/status in kB: "VmRSS:" the resident set now, "VmHWM:" its high-water mark.
long status_kb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

long resident_kb() { return status_kb("VmRSS:"); }

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    app::HeadlessOptions options;
    options.headless = true;
    options.autoplay = 20;
    double seconds = 300.0;
    int trace = 0;
    options.data_dir = (std::filesystem::temp_directory_path() / "fangwick_window_session").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--package") options.package_dir = argv[i + 1];
        if (flag == "--patients") options.autoplay = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--seconds") seconds = std::atof(argv[i + 1]);
        if (flag == "--data-dir") options.data_dir = argv[i + 1];
        if (flag == "--trace") trace = std::max(0, std::atoi(argv[i + 1]));
        if (flag == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    std::filesystem::remove_all(options.data_dir);
    std::string error;
    const std::unique_ptr<bench::BenchGame> opened = bench::open_bench_game(options, error);
    if (!opened) {
        std::cerr << error << '\n';
        return 1;
    }
    app::FrameDrawing& drawing = *opened->drawing;
    app::HeadlessGame& game = *opened->game;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const int pages = static_cast<int>(drawing.catalogue().pages().size());
    int most_pages = 0;
    long peak_sampled = 0;
    double slowest_ms = 0.0;
    while (std::chrono::steady_clock::now() < end && !game.autoplay_done()) {
        const auto frame_start = std::chrono::steady_clock::now();
        game.step();
        slowest_ms =
            std::max(slowest_ms,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_start).count());
        int made = 0;
        for (int p = 1; p <= pages; ++p) made += drawing.backend().page_made(p) ? 1 : 0;
        most_pages = std::max(most_pages, made);
        if (trace > 0 && game.frames_run() % trace == 0) {
            std::cerr << "frame " << game.frames_run() << " pages";
            for (int p = 1; p <= pages; ++p)
                if (drawing.backend().page_made(p)) std::cerr << ' ' << p;
            std::cerr << " rss " << resident_kb() << " peak " << status_kb("VmHWM:") << '\n';
        }
        if (game.frames_run() % 60 == 0) peak_sampled = std::max(peak_sampled, resident_kb());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "{\"frames\": " << game.frames_run() << ", \"patients\": " << game.patients().finished_count()
              << ", \"pages\": " << pages << ", \"most_pages_textured\": " << most_pages
              << ", \"peak_rss_kb\": " << usage.ru_maxrss << ", \"peak_sampled_rss_kb\": " << peak_sampled
              << ", \"last_rss_kb\": " << resident_kb() << ", \"slowest_frame_ms\": " << slowest_ms << "}" << std::endl;
    return 0;
}
