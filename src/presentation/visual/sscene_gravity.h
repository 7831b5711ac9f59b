#pragma once
// SSceneGravity: sets the gravity of the 3D physics world when its object is created in a scene.
#include "engine/math/vector.h"
#include "engine/scene/component.h"

class SSceneGravity : public engine::Component {
public:
    engine::Vec3 gravity{0.0f, -18.0f, 0.0f};

protected:
    void awake() override;
};
