#pragma once
// STweenRotate: turns the target from its world rotation at the start of a run to end_rotation
// (spherical interpolation; overshooting eases are clamped). No backward run.
#include <functional>

#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "presentation/tween/stween.h"

class STweenRotate : public STween {
public:
    engine::Quat end_rotation;

    // Told every world rotation applied.
    const std::function<void(engine::Quat)>& on_update() const { return _on_update.value; }
    void set_on_update(std::function<void(engine::Quat)> f) { _on_update.value = std::move(f); }

    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;

private:
    void apply(float v);

    engine::Quat _start_rotation;
    engine::Ref<engine::Transform> _target_transform;
    tween_detail::InstanceOnly<std::function<void(engine::Quat)>> _on_update;
};
