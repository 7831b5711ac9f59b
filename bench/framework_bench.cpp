// The name hash against the reference xxHash32, command dispatch and registry lookups.
#include <benchmark/benchmark.h>
#include <xxhash.h>

#include <any>
#include <memory>
#include <string>

#include "bench_contexts.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "framework/commands/scall_patterns.h"
#include "framework/commands/scmd.h"
#include "framework/registry/sfog.h"
#include "presentation/utils/cu.h"
#include "world/player_data.h"

namespace {

std::string input(int64_t length) {
    std::string s(static_cast<size_t>(length), '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}

void BM_NameHash(benchmark::State& state) {
    const std::string s = input(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CU::hash(s));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NameHash)->Arg(8)->Arg(64)->Arg(1024);

void BM_ReferenceXXH32(benchmark::State& state) {
    const std::string s = input(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(XXH32(s.data(), s.size(), 0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReferenceXXH32)->Arg(8)->Arg(64)->Arg(1024);

// A table the size of the game's (about twenty named commands) plus the one measured.
void fill_commands(int& calls) {
    bench_support::fresh_contexts();
    for (uint32_t i = 1; i <= 20; ++i)
        Vesper::SCallPatterns::register_handler(i * 7919u, Vesper::SCallPatterns::Void([] {}));
    Vesper::SCallPatterns::register_handler(CU::hash("treat"), Vesper::SCallPatterns::Void([&calls] { ++calls; }));
}

void BM_SCmdGoHit(benchmark::State& state) {
    int calls = 0;
    fill_commands(calls);
    const uint32_t id = CU::hash("treat");
    for (auto _ : state) Vesper::SCmd::go(id);
    benchmark::DoNotOptimize(calls);
    bench_support::drop_contexts();
}
BENCHMARK(BM_SCmdGoHit);

void BM_SCmdGoMissSilent(benchmark::State& state) {
    int calls = 0;
    fill_commands(calls);
    const uint32_t id = CU::hash("treat");
    for (auto _ : state) Vesper::SCmd::go(id, 3);
    bench_support::drop_contexts();
}
BENCHMARK(BM_SCmdGoMissSilent);

// The reporting miss formats its log line; the sink drops it.
void BM_SCmdGoMissReported(benchmark::State& state) {
    int calls = 0;
    fill_commands(calls);
    engine::log::Sink previous = engine::log::set_sink([](engine::log::Level, std::string_view) {});
    for (auto _ : state) Vesper::SCmd::go(12345u);
    engine::log::set_sink(previous);
    bench_support::drop_contexts();
}
BENCHMARK(BM_SCmdGoMissReported);

void fill_registry() {
    bench_support::fresh_contexts();
    for (uint32_t i = 1; i <= 200; ++i) Vesper::SFog::add(i * 104729u, std::any(std::make_shared<int>(int(i))));
    Vesper::SFog::add(Vesper::World::PlayerData::ID, std::make_shared<Vesper::World::PlayerData>());
}

void BM_SFogQueryHit(benchmark::State& state) {
    fill_registry();
    for (auto _ : state) benchmark::DoNotOptimize(Vesper::SFog::as<int>(Vesper::SFog::query(104729u * 100)));
    bench_support::drop_contexts();
}
BENCHMARK(BM_SFogQueryHit);

void BM_SFogQueryNoExceptionMiss(benchmark::State& state) {
    fill_registry();
    for (auto _ : state) benchmark::DoNotOptimize(Vesper::SFog::query_no_exception(3));
    bench_support::drop_contexts();
}
BENCHMARK(BM_SFogQueryNoExceptionMiss);

void BM_SFogQueryPlayerData(benchmark::State& state) {
    fill_registry();
    std::shared_ptr<Vesper::World::PlayerData> player;
    for (auto _ : state) {
        Vesper::SFog::query(player);
        benchmark::DoNotOptimize(player);
    }
    bench_support::drop_contexts();
}
BENCHMARK(BM_SFogQueryPlayerData);

void BM_SFogHas(benchmark::State& state) {
    fill_registry();
    for (auto _ : state) benchmark::DoNotOptimize(Vesper::SFog::has(104729u * 50));
    bench_support::drop_contexts();
}
BENCHMARK(BM_SFogHas);

}  // namespace
