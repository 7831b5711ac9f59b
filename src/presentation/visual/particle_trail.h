#pragma once
// ParticleTrail: a pooled trail of particle systems whose emission is switched on and off together.
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/handle.h"
#include "framework/pools/srecyclable.h"

class ParticleTrail : public Vesper::SRecyclable {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particle_systems;
    // Seconds the trail lives on after it is let go.
    float destroy_time = 5.0f;

    // Emission on (each system plays) or off (no new particles; those out live out their lifetime).
    void enable_emission(bool f);

    void remap(const engine::CloneMap& map) override;
};
