#pragma once
// STweenScale: scales the target from its local scale when the run begins (after the delay) to `scale`,
// or by adding `scale` when relative (it adds; it does not multiply). No backward run. Resetting puts
// back the start scale once one is known.
#include <functional>

#include "engine/math/vector.h"
#include "engine/scene/transform.h"
#include "presentation/tween/stween.h"

class STweenScale : public STween {
public:
    bool relative = true;
    engine::Vec3 scale;

    // Told every local scale applied.
    const std::function<void(engine::Vec3)>& on_update() const { return _on_update.value; }
    void set_on_update(std::function<void(engine::Vec3)> f) { _on_update.value = std::move(f); }

    void auto_find_targets() override;
    void reset_to_initial() override;
    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;

private:
    void apply(float v);
    void begin();

    engine::Ref<engine::Transform> _target_transform;
    engine::Vec3 _start_scale;
    engine::Vec3 _end_scale;
    tween_detail::InstanceOnly<std::function<void(engine::Vec3)>> _on_update;
};
