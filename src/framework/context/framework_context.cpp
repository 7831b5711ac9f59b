#include "framework/context/framework_context.h"

#include <atomic>
#include <cassert>

namespace Vesper {
namespace {

FrameworkContext* live_context = nullptr;

}  // namespace

FrameworkContext::Registration::Registration(FrameworkContext* context) {
    assert(!live_context && "only one framework context may be alive at a time");
    live_context = context;
}

FrameworkContext::Registration::~Registration() { live_context = nullptr; }

FrameworkContext::FrameworkContext() : _registration(this) {}

FrameworkContext::~FrameworkContext() {
    // Pooled and registered objects may still use the registry while they go; empty it while it is whole.
    _slots.clear();
    _pool_clear_interfaces.clear();
    _registry.clear();
}

FrameworkContext& FrameworkContext::current() {
    assert(live_context && "no framework context is alive: build the game context first");
    return *live_context;
}

bool FrameworkContext::exists() { return live_context != nullptr; }

void TypedSlots::clear() {
    while (!_made.empty()) {
        const size_t id = _made.back();
        _made.pop_back();
        std::shared_ptr<void> doomed = std::move(_values[id]);
        _values[id].reset();
    }
}

size_t TypedSlots::next_type_number() {
    // Atomic: a type may be numbered first on a worker thread (a boot beside the first frame).
    static std::atomic<size_t> count = 0;
    return count.fetch_add(1, std::memory_order_relaxed);
}

TypedSlots& framework_slots() { return FrameworkContext::current().slots(); }

}  // namespace Vesper
