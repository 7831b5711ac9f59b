#pragma once
// Consts: the game's shared constants. The hash constants let the timeline code recognise its special
// command and parameter hashes.
#include <cstdint>
#include <string_view>

#include "framework/ids/xxhash.h"

class Consts {
public:
    // Target frame rate set at start-up.
    static constexpr int DefaultFrameRate = 60;
    // Levels per level group.
    static constexpr int LEVEL_GROUP_SIZE = 1;

    // Ids of the physics layers "Default" and "Tool" (the layer of pickable tools). A found id is kept in
    // the game context; a name the content has not registered yet reads as -1 and is looked up again next time.
    static int DEFAULT_LAYER_ID();
    static int TOOL_LAYER_ID();

    static constexpr uint32_t TRUE_HASH = Vesper::XXHash::of("true");
    static constexpr uint32_t FALSE_HASH = Vesper::XXHash::of("false");
    static constexpr uint32_t IS_LIKELY_HASH = Vesper::XXHash::of("is_likely");
    static constexpr uint32_t NEXT_FRAME_HASH = Vesper::XXHash::of("next_frame");
    // Fixed values, not hashes of names of this system.
    static constexpr uint32_t JUMP_HASH = 2119168300u;
    static constexpr uint32_t JUMP_ARG_HASH = 2765083480u;
};
