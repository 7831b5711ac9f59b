// fangwick-window-bench: the hallway with the consent dialog at 1280x720 on SDL's offscreen video
// driver. Times 600 whole game frames (logic, draw-list build, drawing, present) and, side by side, the
// floor: the same frame's draw list replayed with bare SDL calls, one batched call per texture page.
// Prints the medians and 99th percentiles in milliseconds and the draw calls per frame, as JSON.
//   fangwick-window-bench [--package DIR] [--frames N] [--finish 1] [--confetti 1]
// --confetti 1 keeps the big confetti and a small burst on screen through both timed runs (a fresh pair
// every two seconds), as at the end of a treatment.
// Pin it to two cores with `taskset -c 0,1`. Mesa's software GL draws on threads of its own after the
// calls return; --finish 1 waits for the pixels after every frame of both (a one-pixel read back), so the
// figures include the drawing itself.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/headless_game.h"
#include "app/host/game_host.h"
#include "app/window/frame_drawing.h"
#include "backends/sdl/sdl_bare_replay.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/resources/package.h"
#include "world/game_chains.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median_ms;
    double p99_ms;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::HeadlessOptions options;
    bool finish = false, confetti = false;
    options.headless = true;
    options.frames = 600;
    options.data_dir = (std::filesystem::temp_directory_path() / "fangwick_window_bench").string();
    std::filesystem::remove_all(options.data_dir);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--package") options.package_dir = argv[i + 1];
        if (flag == "--frames") options.frames = std::atoi(argv[i + 1]);
        if (flag == "--finish") finish = std::atoi(argv[i + 1]) != 0;
        if (flag == "--confetti") confetti = std::atoi(argv[i + 1]) != 0;
    }
    const int frames = static_cast<int>(std::max<int64_t>(*options.frames, 10));
    std::string error;
    backends::SdlDisplay::WindowOptions window;
    std::unique_ptr<backends::SdlDisplay> display = backends::SdlDisplay::open_window(window, error);
    if (!display) {
        std::cerr << error << '\n';
        return 1;
    }
    app::FrameDrawing drawing(engine::Package::resolve_dir(options.package_dir, app::APP_IDENTITY.name) / "resources");
    drawing.attach(*display);
    app::HeadlessGame game(options, &drawing.backend());
    if (!game.prepare(error)) {
        std::cerr << error << '\n';
        return 2;
    }
    display->sync_screen();
    game.host().set_draw_list_builder(&drawing.builder());
    game.boot();
    // Into the hallway intro until the consent dialog shows.
    while (game.frames_run() < 180) game.step();

    std::vector<double> game_ms;
    int game_calls = 0;
    for (int i = 0; i < frames; ++i) {
        if (confetti && i % 120 == 0) {
            Vesper::World::EffectSystem::show_big_confetti({});
            Vesper::World::EffectSystem::show_confetti_at({});
        }
        const Clock::time_point start = Clock::now();
        game.step();
        if (finish) display->wait_for_drawing();
        game_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        game_calls = drawing.backend().draw_calls();
    }
    const engine::DrawList& list = drawing.builder().build();
    const size_t pages = drawing.catalogue().pages().size() + 1;
    const size_t texts = list.texts.size();
    backends::SdlBareReplay floor(display->renderer(), drawing.catalogue(), list,
                                  (engine::package().resources_dir() / "Fonts" / "Quicksand-Bold.ttf").string());
    std::vector<double> floor_ms;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        floor.draw();
        if (finish) display->wait_for_drawing();
        floor_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const Figures g = figures(game_ms), f = figures(floor_ms);
    std::cout << "{\"frames\": " << frames << ", \"finish\": " << (finish ? "true" : "false")
              << ", \"renderer_accelerated\": " << (display->accelerated() ? "true" : "false")
              << ", \"items\": " << list.items.size() << ", \"game_median_ms\": " << g.median_ms
              << ", \"game_p99_ms\": " << g.p99_ms << ", \"floor_median_ms\": " << f.median_ms
              << ", \"floor_p99_ms\": " << f.p99_ms << ", \"ratio_of_medians\": " << g.median_ms / f.median_ms
              << ", \"draw_calls\": " << game_calls << ", \"pages_plus_text_runs\": " << pages + texts << "}\n";
    return 0;
}
