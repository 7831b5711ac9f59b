#include "engine/scene/handle.h"

#include <cassert>

#include "engine/context/engine_context.h"

namespace engine {
namespace {

detail::ObjectSlots& table() { return EngineContext::current().object_slots(); }

}  // namespace

Handle ObjectTable::acquire(Object* object) {
    detail::ObjectSlots& t = table();
    uint32_t index;
    if (!t.free_list.empty()) {
        index = t.free_list.back();
        t.free_list.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectTable::release(Handle handle) {
    detail::ObjectSlots& t = table();
    assert(handle.index < t.slots.size() && "releasing a handle that was never acquired");
    detail::ObjectSlots::Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Skip generation 0 on wrap so a default Handle never matches.
    if (++slot.generation == 0) slot.generation = 1;
    t.free_list.push_back(handle.index);
    --t.live;
}

Object* ObjectTable::lookup(Handle handle) {
    const detail::ObjectSlots& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const detail::ObjectSlots::Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t ObjectTable::live_count() { return table().live; }

}  // namespace engine
