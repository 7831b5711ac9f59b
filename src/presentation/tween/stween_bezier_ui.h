#pragma once
// STweenBezierUI: moves an interface element along a spline, from its start (0) to its end (1), setting
// the element's world position to each point. The backward run goes from the end back to the start.
#include <functional>

#include "engine/ui/rect_transform.h"
#include "presentation/tween/stween.h"
#include "presentation/visual/bezier_spline.h"

class STweenBezierUI : public STween {
public:
    // The path; it needs at least one whole curve (four points).
    engine::Ref<BezierSpline> spline;

    // Told the (x, y) of every point applied.
    const std::function<void(engine::Vec2)>& OnUpdate() const { return _on_update.value; }
    void set_OnUpdate(std::function<void(engine::Vec2)> f) { _on_update.value = std::move(f); }

    void auto_find_targets() override;
    // Stops; when the rectangle is known, puts the element at the spline's start.
    void reset_to_initial() override;
    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;
    engine::TweenHandle create_backward_tween() override;

private:
    void apply(float v);
    void check_spline() const;

    engine::Ref<engine::RectTransform> _target_transform;
    tween_detail::InstanceOnly<std::function<void(engine::Vec2)>> _on_update;
};
