#pragma once
// While a template is copied: maps each object of the original tree to its copy.
#include <unordered_map>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {

class CloneMap {
public:
    void add(Handle original, Handle copy) { _map[original] = copy; }

    // Points `ref` at the copy of its target when the target is inside the copied tree.
    template <class T>
    void remap(Ref<T>& ref) const {
        auto it = _map.find(ref.handle());
        if (it != _map.end()) ref.set_handle(it->second);
    }
    template <class T>
    void remap(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) remap(r);
    }

private:
    std::unordered_map<Handle, Handle> _map;
};

}  // namespace engine
