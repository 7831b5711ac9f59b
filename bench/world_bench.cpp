// The game-flow systems' per-frame work: Systems::update with a live level (finished start timeline,
// pending delayed calls), and a timeline dispatching many due records through the command table.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_contexts.h"
#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "framework/commands/scall_patterns.h"
#include "presentation/utils/cu.h"
#include "world/delayed_call_update_system.h"
#include "world/runtime_data.h"
#include "world/systems.h"
#include "world/timeline_update_system.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace {

using namespace Vesper::World;

std::shared_ptr<RuntimeData> live_level() {
    bench_support::fresh_contexts();
    engine::GameObject* root = engine::GameObject::create("World");
    engine::GameObject* level = engine::GameObject::create("Level");
    auto* world = root->add_component<WorldAuthoring>();
    world->level_transform = &level->transform();
    auto runtime = WorldSystem::get_runtime(true);
    runtime->level_started = true;
    return runtime;
}

std::shared_ptr<Vesper::STimelineState> timeline_of(int records, uint32_t cmd) {
    auto state = std::make_shared<Vesper::STimelineState>();
    state->timeline = std::make_shared<Vesper::STimeline>();
    for (int i = 0; i < records; ++i) {
        Vesper::STimelineRecord r;
        r.cmd_hash = cmd;
        state->timeline->records.push_back(r);
    }
    return state;
}

void BM_SystemsUpdateInTheHallway(benchmark::State& state) {
    const auto runtime = live_level();
    TimelineUpdateSystem::add(timeline_of(6, 0));
    TimelineUpdateSystem::update(0.0f);  // the start timeline has run out
    for (int i = 0; i < 20; ++i) DelayedCallUpdateSystem::schedule_delayed_call(1e9f, [] {});
    for (auto _ : state) {
        engine::clock().advance(1.0f / 60.0f);
        Systems::update();
    }
    bench_support::drop_contexts();
}
BENCHMARK(BM_SystemsUpdateInTheHallway);

void BM_TimelineDispatch(benchmark::State& state) {
    const auto runtime = live_level();
    int calls = 0;
    const uint32_t cmd = CU::hash("bench_action");
    Vesper::SCallPatterns::register_handler(
        cmd, Vesper::SCallPatterns::VoidTMTimelineRecord([&calls](Vesper::STimelineRecord) { ++calls; }));
    for (auto _ : state) {
        state.PauseTiming();
        TimelineUpdateSystem::clear();
        const auto timeline = timeline_of(static_cast<int>(state.range(0)), cmd);
        TimelineUpdateSystem::add(timeline);
        state.ResumeTiming();
        TimelineUpdateSystem::update(0.0f);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    bench_support::drop_contexts();
}
BENCHMARK(BM_TimelineDispatch)->Arg(16)->Arg(256);

}  // namespace
