#include "framework/ids/xxhash.h"

#include <bit>
#include <cstring>

namespace Vesper {
namespace {

uint32_t read_lane(const uint8_t* p) {
    // Lanes are little-endian whatever the machine.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t round(uint32_t acc, uint32_t lane) {
    acc += lane * XXHash::PRIME32_2;
    acc = std::rotl(acc, 13);
    return acc * XXHash::PRIME32_1;
}

}  // namespace

uint32_t XXHash::calculate(const uint8_t* buf, size_t len, uint32_t seed) {
    const uint8_t* p = buf;
    const uint8_t* const end = buf + len;
    uint32_t h;
    if (len >= 16) {
        uint32_t v1 = seed + PRIME32_1 + PRIME32_2;
        uint32_t v2 = seed + PRIME32_2;
        uint32_t v3 = seed;
        uint32_t v4 = seed - PRIME32_1;
        const uint8_t* const limit = end - 16;
        do {
            v1 = round(v1, read_lane(p));
            v2 = round(v2, read_lane(p + 4));
            v3 = round(v3, read_lane(p + 8));
            v4 = round(v4, read_lane(p + 12));
            p += 16;
        } while (p <= limit);
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
    } else {
        h = seed + PRIME32_5;
    }
    h += static_cast<uint32_t>(len);
    while (p + 4 <= end) {
        h = std::rotl(h + read_lane(p) * PRIME32_3, 17) * PRIME32_4;
        p += 4;
    }
    while (p < end) {
        h = std::rotl(h + static_cast<uint32_t>(*p) * PRIME32_5, 11) * PRIME32_1;
        ++p;
    }
    h ^= h >> 15;
    h *= PRIME32_2;
    h ^= h >> 13;
    h *= PRIME32_3;
    h ^= h >> 16;
    return h;
}

}  // namespace Vesper
