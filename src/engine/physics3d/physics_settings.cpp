#include "engine/physics3d/physics_settings.h"

#include "engine/scene/frame_loop.h"

namespace engine {

PhysicsSettings& physics_settings() {
    static PhysicsSettings* settings = [] {
        static PhysicsSettings s;
        frame_loop().add_reset_hook([] { s = PhysicsSettings{}; });
        return &s;
    }();
    return *settings;
}

}  // namespace engine
