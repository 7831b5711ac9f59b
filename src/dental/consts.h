#pragma once
// Consts: the game's shared constants. The hash constants let the timeline code recognise its special
// command and parameter hashes.
#include <cstdint>
#include <string_view>

#include "engine/physics/layers.h"
#include "framework/ids/xxhash.h"

class Consts {
public:
    // Target frame rate set at start-up.
    static constexpr int DefaultFrameRate = 60;
    // Levels per level group.
    static constexpr int LEVEL_GROUP_SIZE = 1;

    // Ids of the physics layers "Default" and "Tool" (the layer of pickable tools). A found id is kept for
    // the run; a name the content has not registered yet reads as -1 and is looked up again next time.
    static int DEFAULT_LAYER_ID() { return layer_id(_default_layer_id, "Default"); }
    static int TOOL_LAYER_ID() { return layer_id(_tool_layer_id, "Tool"); }

    static constexpr uint32_t TRUE_HASH = Vesper::XXHash::of("true");
    static constexpr uint32_t FALSE_HASH = Vesper::XXHash::of("false");
    static constexpr uint32_t IS_LIKELY_HASH = Vesper::XXHash::of("is_likely");
    static constexpr uint32_t NEXT_FRAME_HASH = Vesper::XXHash::of("next_frame");
    // Fixed values, not hashes of names of this system.
    static constexpr uint32_t JUMP_HASH = 2119168300u;
    static constexpr uint32_t JUMP_ARG_HASH = 2765083480u;

private:
    static int layer_id(int& cached, std::string_view name) {
        if (cached < 0) cached = engine::physics_layers().id(name);
        return cached;
    }
    static inline int _default_layer_id = -1;
    static inline int _tool_layer_id = -1;
};
