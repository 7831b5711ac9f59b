#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed_with(uint64_t seed) {
    _seed = seed;
    uint64_t x = seed;
    for (auto& s : _state) s = splitmix64(x);
}

// xoshiro256**: fast, small state, and the same sequence on every platform.
uint64_t Random::next_u64() {
    const uint64_t result = rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = rotl(_state[3], 45);
    return result;
}

uint32_t Random::next_u32() { return static_cast<uint32_t>(next_u64() >> 32); }

float Random::value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come up, as the callers expect of [0, 1].
    return static_cast<float>(next_u64() >> 40) / 16777215.0f;
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next_u64() % span));
}

}  // namespace engine
