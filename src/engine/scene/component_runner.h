#pragma once
// The list of live components and the per-frame passes over it.
#include <vector>

#include "engine/context/engine_key.h"
#include "engine/scene/handle.h"

namespace engine {

class Component;

class ComponentRunner {
public:
    explicit ComponentRunner(EngineKey) {}

    void add(Component& component);
    void fixed_update_pass();
    void update_pass();
    void late_update_pass();
    size_t size() const { return _live.size(); }

private:
    template <class F>
    void pass(F&& call);
    std::vector<Handle> _live;
    int _passes_since_compaction = 0;
};

ComponentRunner& component_runner();

}  // namespace engine
