#include "presentation/visual/particle_trail.h"

#include "engine/scene/clone_map.h"

void ParticleTrail::enable_emission(bool f) {
    for (const engine::Ref<engine::ParticleSystem>& ref : particle_systems) {
        engine::ParticleSystem* system = ref.get();
        if (!system) continue;
        if (f)
            system->play();
        else
            system->stop();
    }
}

void ParticleTrail::remap(const engine::CloneMap& map) {
    SRecyclable::remap(map);
    map.remap(particle_systems);
}
