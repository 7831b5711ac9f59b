#pragma once
// SBitSystem: bit flags in signed 32-bit words. Bit positions are taken modulo 32.
#include <cstdint>

namespace Vesper {

class SBitSystem {
public:
    static constexpr bool is_set(int32_t v, int bit_position) { return (bits(v) & mask(bit_position)) != 0; }
    static constexpr int32_t set(int32_t f, int bit_position) { return word(bits(f) | mask(bit_position)); }
    static constexpr int32_t unset(int32_t f, int bit_position) { return word(bits(f) & ~mask(bit_position)); }
    static constexpr int32_t set_raw(int32_t f, int32_t flags) { return f | flags; }

private:
    // Unsigned arithmetic so that bit 31 needs no signed shift.
    static constexpr uint32_t mask(int bit_position) { return 1u << (static_cast<uint32_t>(bit_position) & 31u); }
    static constexpr uint32_t bits(int32_t v) { return static_cast<uint32_t>(v); }
    static constexpr int32_t word(uint32_t v) { return static_cast<int32_t>(v); }
};

}  // namespace Vesper
