// The tween pass under load, and cancelling tweens by the object they belong to.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_contexts.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"

namespace {

using namespace engine;

// One frame with 10,000 running value tweens, each with an update callback (target: under 1 ms).
void BM_TweenFrame10k(benchmark::State& state) {
    bench_support::fresh_contexts();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> sink(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        tweens()
            .value({}, 0.0f, 1.0f, 1.0f + static_cast<float>(i % 7))
            .set_ease(static_cast<Ease>(1 + i % 31))
            .set_loop_ping_pong(0)
            .set_on_update([&sink, i](float v) { sink[static_cast<size_t>(i)] = v; });
    for (auto _ : state) {
        frame_loop().run_frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(sink.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens().running_count());
    bench_support::drop_contexts();
}
BENCHMARK(BM_TweenFrame10k)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Cancelling by bound object when 1,000 objects hold 10 tweens each (the time covers all 1,000 cancels).
void BM_TweenCancelByObject(benchmark::State& state) {
    bench_support::fresh_contexts();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(GameObject::create("o"));
    for (auto _ : state) {
        state.PauseTiming();
        for (GameObject* o : objects)
            for (int k = 0; k < 10; ++k) tweens().value(o, 0.0f, 1.0f, 1.0f).set_on_update([](float) {});
        state.ResumeTiming();
        for (GameObject* o : objects) tweens().cancel(o);
        benchmark::DoNotOptimize(tweens().running_count());
    }
    bench_support::drop_contexts();
}
BENCHMARK(BM_TweenCancelByObject)->Unit(benchmark::kMicrosecond);

}  // namespace
