#pragma once
// xxHash32, bit for bit: the name hash every stored id and command id is made of.
#include <cstddef>
#include <cstdint>

namespace Vesper {

class XXHash {
public:
    static constexpr uint32_t PRIME32_1 = 2654435761u;
    static constexpr uint32_t PRIME32_2 = 2246822519u;
    static constexpr uint32_t PRIME32_3 = 3266489917u;
    static constexpr uint32_t PRIME32_4 = 668265263u;
    static constexpr uint32_t PRIME32_5 = 374761393u;

    // xxHash32 of the first `len` bytes of `buf` with `seed`.
    static uint32_t calculate(const uint8_t* buf, size_t len, uint32_t seed);
};

}  // namespace Vesper
