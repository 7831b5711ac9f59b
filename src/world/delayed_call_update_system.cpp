#include "world/delayed_call_update_system.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/frame_loop.h"

namespace Vesper::World {
namespace {

struct State {
    ::Vesper::SUpdateArray<DelayedCallUpdateSystem::Call> objects{50};
    int32_t update_tick = 0;

    State() {
        engine::frame_loop().add_reset_hook([] { DelayedCallUpdateSystem::clear(); });
    }
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void DelayedCallUpdateSystem::schedule_delayed_call(float time, Call call) {
    state().objects.add(::Vesper::ArrayRecord<Call>{std::move(call), time, false});
}

void DelayedCallUpdateSystem::update() {
    if (paused) return;
    State& s = state();
    const float dt = engine::clock().delta_time();
    // A callback may schedule more calls (landing after `count`, visited in this walk) or clear the system.
    for (int i = 0; i < s.objects.count; ++i) {
        auto& entry = s.objects.array()[static_cast<std::size_t>(i)];
        if (entry.destroyed) continue;
        if (entry.lifetime > 0.0f) {
            entry.lifetime -= dt;
            if (entry.lifetime > 0.0f) continue;
        }
        entry.destroyed = true;
        Call call = std::move(entry.item);
        entry.item = nullptr;
        if (call) call();
    }
    if (s.update_tick % CLEANUP_TICK == 0) s.objects.cleanup();
    ++s.update_tick;
}

void DelayedCallUpdateSystem::clear() {
    State& s = state();
    s.objects.clear();
    s.update_tick = 0;
    paused = false;
}

::Vesper::SUpdateArray<DelayedCallUpdateSystem::Call>& DelayedCallUpdateSystem::objects() { return state().objects; }
int32_t DelayedCallUpdateSystem::update_tick() { return state().update_tick; }

}  // namespace Vesper::World
