#pragma once
// The one seedable uniform generator. Everything random in the game draws from engine::random(),
// so one seed reproduces a whole run.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { seed_with(seed); }

    void seed_with(uint64_t seed);
    uint64_t seed() const { return _seed; }

    // Uniform float in [0, 1] (both ends reachable).
    float value();
    // Uniform float in [min, max].
    float range(float min, float max);
    // Uniform integer in [min, max); min when max <= min.
    int range(int min, int max);
    // 32 uniformly random bits.
    uint32_t next_u32();
    uint64_t next_u64();

private:
    uint64_t _state[4] = {};
    uint64_t _seed = 1;
};

// The engine context's generator.
Random& random();

}  // namespace engine
