#pragma once
// Consts: the game's shared constants. The hash constants let the timeline code recognise its special
// command and parameter hashes.
#include <cstdint>

#include "framework/ids/xxhash.h"

class Consts {
public:
    static constexpr uint32_t TRUE_HASH = Vesper::XXHash::of("true");
    static constexpr uint32_t FALSE_HASH = Vesper::XXHash::of("false");
    static constexpr uint32_t IS_LIKELY_HASH = Vesper::XXHash::of("is_likely");
    static constexpr uint32_t NEXT_FRAME_HASH = Vesper::XXHash::of("next_frame");
    // Fixed values, not hashes of names of this system.
    static constexpr uint32_t JUMP_HASH = 2119168300u;
    static constexpr uint32_t JUMP_ARG_HASH = 2765083480u;
};
