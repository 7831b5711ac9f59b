#pragma once
// ParticleSystemParams: retunes the particle system on the same object: caps its emission rate, widens
// its emission shape and, when `burst` is set, replaces its bursts by one sized by `volume`.
#include <cstdint>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "presentation/utils/min_max.h"

class ParticleSystemParams : public engine::Component {
public:
    // Factor from volume to burst size.
    float volumeToRate = 4.0f;
    // Cap of the emission rate multiplier.
    int32_t maxEmissionRate = 1;
    // Factor on the emission shape's scale, component by component.
    engine::Vec3 emissionSizeMultiplier = engine::Vec3::one();
    // Replace the bursts.
    bool burst = false;
    // Particle counts per unit of scaled volume, and the lower bounds of the burst.
    MinMax burstTarget;
    // Upper bounds of the burst's minimum and maximum counts.
    MinMax burstMinMax;
    float startSize = 1.5f;
    float startSizeMax = 2.5f;
    // Amount that scales the burst.
    float volume = 0.0f;

    // Applies the settings once more. The shape scale multiplies again on every call. Without a particle
    // system beside it, nothing happens.
    void UpdateParams();
};
