#include "engine/scene/component_runner.h"

#include "engine/scene/component.h"

namespace engine {

void ComponentRunner::add(Component& component) { _live.push_back(component.handle()); }

template <class F>
void ComponentRunner::pass(F&& call) {
    // Components added during the pass wait for the next one; handles make destroy-during-pass safe.
    const size_t count = _live.size();
    for (size_t i = 0; i < count; ++i) {
        auto* c = static_cast<Component*>(ObjectTable::lookup(_live[i]));
        if (c && c->is_active_and_enabled()) call(*c);
    }
}

void ComponentRunner::fixed_update_pass() {
    pass([](Component& c) { c.fixed_update(); });
}

void ComponentRunner::update_pass() {
    pass([](Component& c) {
        if (!c._started) {
            c._started = true;
            c.start();
            if (!c.is_active_and_enabled()) return;
        }
        c.update();
    });
    // Drop components that are gone or no longer live; they register again when re-enabled.
    if (++_passes_since_compaction < 30) return;
    _passes_since_compaction = 0;
    size_t kept = 0;
    for (Handle h : _live) {
        auto* c = static_cast<Component*>(ObjectTable::lookup(h));
        if (!c) continue;
        if (!c->is_active_and_enabled()) {
            c->_registered = false;
            continue;
        }
        _live[kept++] = h;
    }
    _live.resize(kept);
}

void ComponentRunner::late_update_pass() {
    pass([](Component& c) {
        if (c._started) c.late_update();
    });
}

}  // namespace engine
