// fangwick-window-bench: the game's frames in a window against the floor, the same frames' draw lists
// replayed with bare SDL calls (bench/window/bare_replay.h). The autoplay bot plays at a fixed seed
// until each scene is reached, then holds still while the scene is timed: the hallway once the consent
// dialog is accepted, and the surgery in the middle of a treatment. Each scene times whole game frames
// (logic, draw-list build, drawing, present) and bare replays in turns of BLOCK frames, so both meet the
// same machine load; the bare replay takes the game's latest draw list before each of its blocks. Vsync
// is off for both (a display that paces frames would make every ratio 1). Prints one JSON line a scene:
// each side's median and 99th percentile in milliseconds and the ratio of the medians, with the frame's
// items, those drawn whole without blending, those drawn at all and those cut into clips (draw_batches.h).
//   fangwick-window-bench [--package DIR] [--blocks N] [--seed N] [--finish 0|1] [--scene hallway|surgery]
//                         [--confetti 1]
// --confetti 1 keeps the big confetti and a small burst on screen through the game's blocks (a fresh pair
// every two seconds), as at the end of a treatment; each bare block replays the confetti of the frame
// before it.
// Under a display (DISPLAY set) it opens a real window, otherwise SDL's offscreen driver. Pin it with
// `taskset -c 0,1` for the two-core figure. Mesa's software GL draws on threads of its own after the
// calls return; --finish 1 (the default) waits for the pixels after every frame of both sides (a one-pixel
// read back), so the figures include the drawing itself.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay/game_view.h"
#include "app/boot/data_folder.h"
#include "app/headless/headless_game.h"
#include "app/host/game_host.h"
#include "app/window/frame_drawing.h"
#include "backends/sdl/sdl_display.h"
#include "backends/sdl/sdl_render_backend.h"
#include "bench/window/bare_replay.h"
#include "bench/window/bench_game.h"
#include "engine/render/draw_batches.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/resources/package.h"
#include "engine/scene/game_object.h"
#include "ui/play_window.h"
#include "world/game_chains.h"
#include "world/game_state.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vesper::World::GameState;

constexpr int BLOCK = 50;
// Frames the scene settles once the bot holds still (the dialog's closing, the walk's last steps).
constexpr int SETTLE_FRAMES = 90;
// How long the bot treats before the surgery is timed, and the most frames it may take to get anywhere.
constexpr int TREATMENT_FRAMES = 600;
constexpr int MAX_FRAMES = 60 * 120;

struct Figures {
    double median_ms;
    double p99_ms;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

bool consent_shown() {
    const PlayWindow* window = app::autoplay::play_window();
    return window && window->gdpr.get() && window->gdpr.get()->active_in_hierarchy();
}

bool treating(GameState s) {
    return s == GameState::TreatmentPickTool || s == GameState::TreatmentApplyTool ||
           s == GameState::TreatmentDropTool || s == GameState::TreatmentToolComplete;
}

// Steps the game until `reached` holds, false when it never does.
bool play_until(app::HeadlessGame& game, const std::function<bool(GameState)>& reached) {
    for (int i = 0; i < MAX_FRAMES; ++i) {
        const std::optional<GameState> state = app::autoplay::game_state();
        if (state && reached(*state)) return true;
        if (std::getenv("BENCH_TRACE") && i % 60 == 0)
            std::cerr << "frame " << game.frames_run() << " state " << (state ? static_cast<int>(*state) : -1)
                      << " consent " << consent_shown() << '\n';
        game.step();
    }
    return false;
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    app::HeadlessOptions options;
    bool finish = true, confetti = false;
    int blocks = 10;
    std::string only;
    options.headless = true;
    options.autoplay = 1000;
    options.data_dir = (std::filesystem::temp_directory_path() / "fangwick_window_bench").string();
    std::filesystem::remove_all(options.data_dir);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--package") options.package_dir = argv[i + 1];
        if (flag == "--blocks") blocks = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (flag == "--finish") finish = std::atoi(argv[i + 1]) != 0;
        if (flag == "--scene") only = argv[i + 1];
        if (flag == "--confetti") confetti = std::atoi(argv[i + 1]) != 0;
    }
    std::string error;
    const std::unique_ptr<bench::BenchGame> opened = bench::open_bench_game(options, error);
    if (!opened) {
        std::cerr << error << '\n';
        return 1;
    }
    backends::SdlDisplay* display = opened->display.get();
    app::FrameDrawing& drawing = *opened->drawing;
    app::HeadlessGame& game = *opened->game;
    bench::BareReplay bare(display->renderer(), drawing.catalogue(),
                           (engine::package().resources_dir() / "Fonts" / "Quicksand-Bold.ttf").string());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(display->renderer(), &info);

    const auto time_scene = [&](const char* scene) {
        for (int i = 0; i < SETTLE_FRAMES; ++i) game.step();
        std::vector<double> game_ms, bare_ms;
        size_t items = 0, drawn = 0, opaque = 0, cut = 0;
        for (int b = 0; b < blocks; ++b) {
            for (int i = 0; i < BLOCK; ++i) {
                if (confetti && (b * BLOCK + i) % 120 == 0) {
                    Vesper::World::EffectSystem::show_big_confetti({});
                    Vesper::World::EffectSystem::show_confetti_at({});
                }
                const Clock::time_point start = Clock::now();
                game.step();
                if (finish) display->wait_for_drawing();
                game_ms.push_back(ms_since(start));
            }
            const engine::DrawList& list = drawing.builder().build();
            items = list.items.size();
            engine::DrawBatches plan;
            engine::batch_draw_list(list, plan);
            drawn = plan.order.size();
            cut = static_cast<size_t>(std::count_if(plan.batches.begin(), plan.batches.end(),
                                                    [](const engine::DrawBatch& d) { return d.clip_count > 0; }));
            opaque = static_cast<size_t>(std::count_if(list.items.begin(), list.items.end(),
                                                       [](const engine::DrawItem& d) { return d.opaque; }));
            bare.replay(list);
            for (int i = 0; i < BLOCK; ++i) {
                const Clock::time_point start = Clock::now();
                bare.draw();
                if (finish) display->wait_for_drawing();
                bare_ms.push_back(ms_since(start));
            }
        }
        const Figures g = figures(game_ms), f = figures(bare_ms);
        std::cout << "{\"scene\": \"" << scene << "\", \"video\": \"" << SDL_GetCurrentVideoDriver()
                  << "\", \"renderer\": \"" << info.name << "\", \"vsync\": " << (display->vsync() ? "true" : "false")
                  << ", \"finish\": " << (finish ? "true" : "false") << ", \"blocks\": " << blocks
                  << ", \"block_frames\": " << BLOCK << ", \"items\": " << items << ", \"opaque_items\": " << opaque
                  << ", \"items_drawn\": " << drawn << ", \"items_cut\": " << cut
                  << ", \"draw_calls\": " << drawing.backend().draw_calls() << ", \"game_median_ms\": " << g.median_ms
                  << ", \"game_p99_ms\": " << g.p99_ms << ", \"bare_median_ms\": " << f.median_ms
                  << ", \"bare_p99_ms\": " << f.p99_ms << ", \"ratio\": " << g.median_ms / f.median_ms << "}"
                  << std::endl;
    };

    // The hallway once the bot has accepted the consent dialog.
    if (!play_until(game, [](GameState) { return consent_shown(); }) ||
        !play_until(game, [](GameState s) { return s == GameState::Hallway && !consent_shown(); })) {
        std::cerr << "the hallway's consent dialog never came and went\n";
        return 3;
    }
    game.pause_autoplay(true);
    if (only.empty() || only == "hallway") time_scene("hallway");
    if (!only.empty() && only != "surgery") return 0;
    // The surgery: the bot picks an animal and treats it a while.
    game.pause_autoplay(false);
    if (!play_until(game, treating)) {
        std::cerr << "the bot never began a treatment\n";
        return 3;
    }
    for (int i = 0; i < TREATMENT_FRAMES; ++i) game.step();
    if (!play_until(game, treating)) return 3;
    game.pause_autoplay(true);
    time_scene("surgery");
    return 0;
}
