#pragma once
// SEffect: a pooled visual effect (a particle burst). Particle3D: a 3D particle effect carrying its mesh
// renderer and rigid body for effect code; it has no behaviour of its own.
#include "engine/physics3d/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/handle.h"
#include "framework/pools/srecyclable.h"

namespace Vesper {

class SEffect : public SRecyclable {
public:
    // Seconds after which a created copy goes back to its pool; 0 or less: it stays until returned.
    float destroy_in_seconds = -1.0f;
};

class Particle3D : public SEffect {
public:
    engine::Ref<engine::MeshRenderer> mesh_renderer;
    engine::Ref<engine::RigidBody> body;
    bool ticking = false;
    bool destroyed = false;

    void remap(const engine::CloneMap& map) override {
        map.remap(mesh_renderer);
        map.remap(body);
    }
};

}  // namespace Vesper
