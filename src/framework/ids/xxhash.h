#pragma once
// xxHash32, bit for bit: the name hash every stored id and command id is made of.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Vesper {

class XXHash {
public:
    static constexpr uint32_t PRIME32_1 = 2654435761u;
    static constexpr uint32_t PRIME32_2 = 2246822519u;
    static constexpr uint32_t PRIME32_3 = 3266489917u;
    static constexpr uint32_t PRIME32_4 = 668265263u;
    static constexpr uint32_t PRIME32_5 = 374761393u;

    // xxHash32 of the first `len` bytes of `buf` with `seed`. The caller guarantees `len` bytes are there.
    static uint32_t calculate(const uint8_t* buf, size_t len, uint32_t seed);
    // The same over a byte array; a `len` beyond the array throws std::invalid_argument.
    static uint32_t calculate(std::span<const uint8_t> buf, size_t len, uint32_t seed);

    // xxHash32 of the bytes of `text`, usable at compile time: XXHash::of("true") == CU::hash("true").
    static constexpr uint32_t of(std::string_view text, uint32_t seed = 0);
};

namespace detail {

template <class Byte>
constexpr uint32_t xxh32_byte(const Byte* p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(*p));
}

// Lanes are little-endian whatever the machine.
template <class Byte>
constexpr uint32_t xxh32_lane(const Byte* p) {
    return xxh32_byte(p) | (xxh32_byte(p + 1) << 8) | (xxh32_byte(p + 2) << 16) | (xxh32_byte(p + 3) << 24);
}

constexpr uint32_t xxh32_round(uint32_t acc, uint32_t lane) {
    return std::rotl(acc + lane * XXHash::PRIME32_2, 13) * XXHash::PRIME32_1;
}

// One body for the run-time hash (over bytes) and the compile-time one (over chars).
template <class Byte>
constexpr uint32_t xxh32(const Byte* p, size_t len, uint32_t seed) {
    const Byte* const end = p + len;
    uint32_t h;
    if (len >= 16) {
        uint32_t v1 = seed + XXHash::PRIME32_1 + XXHash::PRIME32_2;
        uint32_t v2 = seed + XXHash::PRIME32_2;
        uint32_t v3 = seed;
        uint32_t v4 = seed - XXHash::PRIME32_1;
        const Byte* const limit = end - 16;
        do {
            v1 = xxh32_round(v1, xxh32_lane(p));
            v2 = xxh32_round(v2, xxh32_lane(p + 4));
            v3 = xxh32_round(v3, xxh32_lane(p + 8));
            v4 = xxh32_round(v4, xxh32_lane(p + 12));
            p += 16;
        } while (p <= limit);
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
    } else {
        h = seed + XXHash::PRIME32_5;
    }
    h += static_cast<uint32_t>(len);
    while (end - p >= 4) {
        h = std::rotl(h + xxh32_lane(p) * XXHash::PRIME32_3, 17) * XXHash::PRIME32_4;
        p += 4;
    }
    while (p < end) {
        h = std::rotl(h + xxh32_byte(p) * XXHash::PRIME32_5, 11) * XXHash::PRIME32_1;
        ++p;
    }
    h ^= h >> 15;
    h *= XXHash::PRIME32_2;
    h ^= h >> 13;
    h *= XXHash::PRIME32_3;
    h ^= h >> 16;
    return h;
}

}  // namespace detail

constexpr uint32_t XXHash::of(std::string_view text, uint32_t seed) {
    return detail::xxh32(text.data(), text.size(), seed);
}

}  // namespace Vesper
