// The surgery as the autoplay bot plays it: one frame of the game while the bot drags a tool over the
// teeth, and the frame in which the scene reloads between two patients (the world cleared, the level
// built again). Only those frames are timed; the bot plays the frames between them untimed.
// Targets: treatment frame median under 50 us, reload under 10 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/headless_game.h"
#include "bench_contexts.h"
#include "engine/core/log.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Vesper::World::GameState;

class QuietLog {
public:
    QuietLog() : _previous(engine::log::set_sink([](engine::log::Level, std::string_view) {})) {}
    ~QuietLog() { engine::log::set_sink(_previous); }

private:
    engine::log::Sink _previous;
};

// Frames the bot may play looking for one timed frame before the benchmark gives up.
constexpr int MAX_FRAMES_BETWEEN = 60 * 60 * 15;

class BotGame {
public:
    BotGame() {
        std::string pattern = (fs::temp_directory_path() / "fangwick-autoplay-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _dir = pattern;
        bench_support::drop_contexts();
        app::HeadlessOptions options;
        options.headless = true;
        options.data_dir = (_dir / "data").string();
        options.autoplay = app::HeadlessOptions::MAX_AUTOPLAY;
        _game = std::make_unique<app::HeadlessGame>(options);
        std::string error;
        if (!_game->prepare(error)) std::abort();
        _game->boot();
    }
    ~BotGame() {
        _game.reset();
        fs::remove_all(_dir);
    }

    // Plays frames until `chosen(before)` says the frame just played is the one to time (given what held
    // before it); that frame's seconds, or a negative value when none came within MAX_FRAMES_BETWEEN.
    template <class Chosen>
    double time_next(Chosen chosen) {
        for (int i = 0; i < MAX_FRAMES_BETWEEN; ++i) {
            const std::shared_ptr<Vesper::World::RuntimeData> before = Vesper::World::WorldSystem::runtime();
            const Clock::time_point start = Clock::now();
            _game->step();
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            if (chosen(before)) return took;
        }
        return -1.0;
    }

private:
    fs::path _dir;
    std::unique_ptr<app::HeadlessGame> _game;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the benchmark's iterations, each timing the next frame `chosen` picks.
template <class Chosen>
void time_frames(benchmark::State& state, Chosen chosen, const char* never) {
    QuietLog quiet;
    BotGame game;
    std::vector<double> seconds;
    for (auto _ : state) {
        const double took = game.time_next(chosen);
        if (took < 0.0) {
            state.SkipWithError(never);
            break;
        }
        state.SetIterationTime(took);
        seconds.push_back(took);
    }
    state.counters["median_us"] = median(seconds) * 1e6;
}

// A frame that began and ended with the bot dragging a tool.
void BM_TreatmentDragFrame(benchmark::State& state) {
    time_frames(
        state,
        [](const std::shared_ptr<Vesper::World::RuntimeData>& before) {
            const std::shared_ptr<Vesper::World::RuntimeData> now = Vesper::World::WorldSystem::runtime();
            return before && before == now && before->state == GameState::TreatmentApplyTool &&
                   now->state == GameState::TreatmentApplyTool;
        },
        "the bot never dragged a tool");
}
BENCHMARK(BM_TreatmentDragFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// The scene reload after a treated patient: from the frame that clears the world to the end of the frame
// in which the next hallway's level is built and started (the reload itself runs at a frame's end).
void BM_ReloadBetweenPatients(benchmark::State& state) {
    QuietLog quiet;
    BotGame game;
    std::vector<double> seconds;
    for (auto _ : state) {
        const double into_reload = game.time_next([](const std::shared_ptr<Vesper::World::RuntimeData>& before) {
            return before && Vesper::World::WorldSystem::runtime() != before;
        });
        double took = into_reload;
        const auto started = [] {
            const std::shared_ptr<Vesper::World::RuntimeData> now = Vesper::World::WorldSystem::runtime();
            return now && now->level_started;
        };
        while (took >= 0.0 && !started()) {
            const double frame = game.time_next([](const auto&) { return true; });
            took = frame < 0.0 ? frame : took + frame;
        }
        if (into_reload < 0.0 || took < 0.0) {
            state.SkipWithError("no patient was finished");
            break;
        }
        state.SetIterationTime(took);
        seconds.push_back(took);
    }
    state.counters["median_ms"] = median(seconds) * 1e3;
}
BENCHMARK(BM_ReloadBetweenPatients)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
