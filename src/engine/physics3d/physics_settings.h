#pragma once
// Settings of the 3D physics world. Nothing in the engine simulates 3D bodies; the values are kept so
// that scene code can set and read them.
#include "engine/math/vector.h"

namespace engine {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Whether the 3D world would step itself every fixed step.
    bool auto_simulation = true;
};

// The engine context's settings.
PhysicsSettings& physics_settings();

}  // namespace engine
