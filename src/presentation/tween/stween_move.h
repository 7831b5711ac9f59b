#pragma once
// STweenMove: moves the target from where it is at the start of a run to `position` (or by `position`
// when relative), in world or local coordinates. The backward run goes from wherever the target is back
// to the position captured at the last forward start.
#include <functional>

#include "engine/math/vector.h"
#include "engine/scene/transform.h"
#include "presentation/tween/stween.h"

class STweenMove : public STween {
public:
    bool relative = false;
    bool world_space = true;
    engine::Vec3 position;

    // Told every position applied.
    const std::function<void(engine::Vec3)>& OnUpdate() const { return _on_update.value; }
    void set_OnUpdate(std::function<void(engine::Vec3)> f) { _on_update.value = std::move(f); }

    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;
    engine::TweenHandle create_backward_tween() override;

private:
    engine::Vec3 current() const;
    void apply(engine::Vec3 p);

    engine::Ref<engine::Transform> _target_transform;
    engine::Vec3 _start_position;
    tween_detail::InstanceOnly<std::function<void(engine::Vec3)>> _on_update;
};
