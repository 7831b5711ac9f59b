// The headless game: boot to the first hallway frame (first run, copying the databases, and warm), the
// scene reload of the "restart" action, and one frame of the loop in the hallway.
// Targets: warm boot under 20 ms, reload under 10 ms, frame under 50 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless/headless_game.h"
#include "bench_contexts.h"
#include "content/scenes/play_window_builder.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "framework/commands/scmd.h"
#include "framework/timeline/stimeline_record.h"
#include "presentation/utils/cu.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

namespace {

namespace fs = std::filesystem;

class QuietLog {
public:
    QuietLog() : _previous(engine::log::set_sink([](engine::log::Level, std::string_view) {})) {}
    ~QuietLog() { engine::log::set_sink(_previous); }

private:
    engine::log::Sink _previous;
};

fs::path fresh_folder() {
    std::string pattern = (fs::temp_directory_path() / "fangwick-game-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

std::unique_ptr<app::HeadlessGame> booted_game(const fs::path& data_dir, const std::string& script = "") {
    // The game's host builds its own contexts; none of another benchmark may still be alive.
    bench_support::drop_contexts();
    app::HeadlessOptions options;
    options.headless = true;
    options.data_dir = data_dir.string();
    if (!script.empty()) {
        options.script_file = (data_dir / "script.json").string();
        fs::create_directories(data_dir);
        std::ofstream(options.script_file) << script;
    }
    auto game = std::make_unique<app::HeadlessGame>(options);
    std::string error;
    if (!game->prepare(error)) std::abort();
    game->boot();
    return game;
}

void BM_BootFirstRun(benchmark::State& state) {
    QuietLog quiet;
    const fs::path root = fresh_folder();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data_dir = root / std::to_string(run++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(booted_game(data_dir));
    }
    fs::remove_all(root);
}
BENCHMARK(BM_BootFirstRun)->Unit(benchmark::kMillisecond);

void BM_BootWarm(benchmark::State& state) {
    QuietLog quiet;
    const fs::path data_dir = fresh_folder();
    booted_game(data_dir);
    for (auto _ : state) benchmark::DoNotOptimize(booted_game(data_dir));
    fs::remove_all(data_dir);
}
BENCHMARK(BM_BootWarm)->Unit(benchmark::kMillisecond);

// Frames of the hallway once the intro has run and the consent is given (three seconds in).
void BM_HallwayFrame(benchmark::State& state) {
    QuietLog quiet;
    const fs::path data_dir = fresh_folder();
    auto game = booted_game(
        data_dir, R"({"actions": [{"at": 1.0, "tap": ")" + std::string(content::CONSENT_ACCEPT_BUTTON) + R"("}]})");
    for (int i = 0; i < 180; ++i) game->step();
    if (!Vesper::World::WorldSystem::runtime() ||
        Vesper::World::WorldSystem::runtime()->state != Vesper::World::GameState::Hallway)
        state.SkipWithError("the game did not reach the hallway");
    for (auto _ : state) game->step();
    game.reset();
    fs::remove_all(data_dir);
}
BENCHMARK(BM_HallwayFrame)->Unit(benchmark::kMicrosecond);

// The "restart" action as a timeline runs it: the world is cleared and the scene reloaded; timed up to
// the end of the new scene's first frame, in which the level is loaded and built again.
void BM_RestartReload(benchmark::State& state) {
    QuietLog quiet;
    const fs::path data_dir = fresh_folder();
    auto game = booted_game(data_dir);
    for (int i = 0; i < 120; ++i) game->step();
    const uint32_t restart = CU::hash("restart");
    for (auto _ : state) {
        const std::shared_ptr<Vesper::World::RuntimeData> before = Vesper::World::WorldSystem::runtime();
        Vesper::SCmd::go(restart, Vesper::STimelineRecord{});
        game->step();
        const std::shared_ptr<Vesper::World::RuntimeData> after = Vesper::World::WorldSystem::runtime();
        if (!after || after == before || !after->level_started) {
            state.SkipWithError("the restart action did not build a fresh level");
            break;
        }
    }
    game.reset();
    fs::remove_all(data_dir);
}
BENCHMARK(BM_RestartReload)->Unit(benchmark::kMillisecond);

}  // namespace
