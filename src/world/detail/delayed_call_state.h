#pragma once
// Internal: DelayedCallUpdateSystem's pending calls, owned by the game context.
#include <cstdint>

#include "framework/pools/supdate_array.h"
#include "world/delayed_call_update_system.h"

namespace Vesper::World::detail {

struct DelayedCallState {
    ::Vesper::SUpdateArray<DelayedCallUpdateSystem::Call> objects{50};
    int32_t update_tick = 0;
    bool paused = false;
};

}  // namespace Vesper::World::detail
