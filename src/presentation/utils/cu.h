#pragma once
// CU: scene-object housekeeping, value helpers and the name hash.
#include <cstdint>
#include <string_view>

// Stateless helpers used across the game.
class CU {
public:
    // The name hash: xxHash32 (seed 0) of the UTF-8 bytes of `s`, unchanged.
    static uint32_t hash(std::string_view s);
};
