#include "world/delayed_call_update_system.h"

#include <utility>

#include "engine/core/clock.h"
#include "world/game_context.h"

namespace Vesper::World {
namespace {

detail::DelayedCallState& state() { return GameContext::current().delayed_calls(); }

}  // namespace

bool& DelayedCallUpdateSystem::paused() { return state().paused; }

void DelayedCallUpdateSystem::schedule_delayed_call(float time, Call call) {
    state().objects.add(::Vesper::ArrayRecord<Call>{std::move(call), time, false});
}

void DelayedCallUpdateSystem::update() {
    if (paused()) return;
    detail::DelayedCallState& s = state();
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
    detail::DelayedCallState& s = state();
    s.objects.clear();
    s.update_tick = 0;
    paused() = false;
}

::Vesper::SUpdateArray<DelayedCallUpdateSystem::Call>& DelayedCallUpdateSystem::objects() { return state().objects; }
int32_t DelayedCallUpdateSystem::update_tick() { return state().update_tick; }

}  // namespace Vesper::World
