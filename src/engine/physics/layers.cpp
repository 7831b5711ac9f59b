#include "engine/physics/layers.h"

#include <cassert>

#include "engine/core/log.h"

namespace engine {

void PhysicsLayers::set_name(int id, std::string name) {
    assert(id >= 0 && id < COUNT && "physics layer ids run from 0 to 31");
    _names[id] = std::move(name);
}

const std::string& PhysicsLayers::name(int id) const {
    static const std::string none;
    return id >= 0 && id < COUNT ? _names[id] : none;
}

int PhysicsLayers::id(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (_names[i] == name) return i;
    return -1;
}

uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    uint32_t m = 0;
    for (std::string_view n : names) {
        const int i = id(n);
        if (i < 0)
            log::error("physics layers: no layer named \"" + std::string(n) + "\"");
        else
            m |= 1u << i;
    }
    return m;
}

}  // namespace engine
