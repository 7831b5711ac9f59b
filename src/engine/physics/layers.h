#pragma once
// Named physics layers. A scene object's layer() is a layer id 0..31; a layer mask has bit n set to see
// layer n. Layer 0 is "Default"; the others are unnamed until the content names them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/context/engine_key.h"

namespace engine {

class PhysicsLayers {
public:
    static constexpr int COUNT = 32;
    static constexpr uint32_t ALL = 0xFFFFFFFFu;

    explicit PhysicsLayers(EngineKey) {}

    // Names layer `id` (0..31); an empty name clears it.
    void set_name(int id, std::string name);
    // "" for an unnamed layer or an id outside 0..31.
    const std::string& name(int id) const;
    // The id of a named layer, or -1.
    int id(std::string_view name) const;
    // The mask of the named layers; an unknown name adds nothing and is logged.
    uint32_t mask(std::initializer_list<std::string_view> names) const;

    static bool in_mask(uint32_t mask, int layer) { return (mask >> (static_cast<unsigned>(layer) & 31u)) & 1u; }

private:
    std::string _names[COUNT] = {"Default"};
};

// The engine context's layer names.
PhysicsLayers& physics_layers();

}  // namespace engine
