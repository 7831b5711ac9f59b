#pragma once
// STweenRotateEuler: turns the target from its world rotation at the start of a forward run to the
// rotation of the Euler angles end_rotation (degrees, applied z, then x, then y). The backward run turns
// it back to the rotation captured at the last forward start.
#include <functional>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/transform.h"
#include "presentation/tween/stween.h"

class STweenRotateEuler : public STween {
public:
    engine::Vec3 end_rotation;

    // Told every world rotation applied.
    const std::function<void(engine::Quat)>& on_update() const { return _on_update.value; }
    void set_on_update(std::function<void(engine::Quat)> f) { _on_update.value = std::move(f); }

    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;
    engine::TweenHandle create_backward_tween() override;

private:
    void apply(float v);

    engine::Quat _start_rotation;
    engine::Ref<engine::Transform> _target_transform;
    tween_detail::InstanceOnly<std::function<void(engine::Quat)>> _on_update;
};
