#include "presentation/visual/particle_system_params.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

namespace {
// `target` × v, raised to `target` when smaller, otherwise capped at `cap`.
float burst_count(float target, float v, float cap) {
    const float n = target * v;
    return n < target ? target : std::min(n, cap);
}
}  // namespace

void ParticleSystemParams::UpdateParams() {
    engine::ParticleSystem* ps = game_object().get_component<engine::ParticleSystem>();
    if (!ps) return;
    if (ps->rate_over_time_multiplier() > static_cast<float>(maxEmissionRate))
        ps->set_rate_over_time_multiplier(static_cast<float>(maxEmissionRate));
    ps->set_shape_scale(engine::Vec3::scale(ps->shape_scale(), emissionSizeMultiplier));
    if (!burst) return;
    const float v = volume * volumeToRate;
    const float lo = burst_count(burstTarget.min, v, burstMinMax.min);
    const float hi = burst_count(burstTarget.max, v, burstMinMax.max);
    ps->set_bursts({engine::ParticleBurst{0.0f, static_cast<int>(lo), static_cast<int>(hi)}});
}
