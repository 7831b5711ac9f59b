#pragma once
// Internal: what TimelineUpdateSystem keeps between frames, owned by the game context.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/pools/supdate_array.h"
#include "world/timeline_update_system.h"

namespace Vesper::World::detail {

struct TimelineUpdateState {
    ::Vesper::SUpdateArray<TimelineUpdateSystem::StatePtr> array{5};
    int32_t update_tick = 0;
    std::unordered_map<uint32_t, ::Vesper::GateLink> gate_dict;
    bool paused = false;
    std::vector<uint32_t> event_queue;
};

}  // namespace Vesper::World::detail
