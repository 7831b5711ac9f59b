#pragma once
// ScaleCurves: grows an object from nothing along a curve each time it is enabled: local scale =
// startScale × FloatCurve(elapsed / GraphTimeMultiplier) × GraphIntensityMultiplier, on scaled game time.
// A projector on the same object gets the same factor as its orthographic size. After one run the scale
// stays at the curve's last value, or the curve starts again with IsLoop.
#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"
#include "engine/render/projector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class ScaleCurves : public engine::Component {
public:
    engine::AnimationCurve FloatCurve = engine::AnimationCurve::ease_in_out(0.0f, 0.0f, 1.0f, 1.0f);
    // Seconds of one run of the curve.
    float GraphTimeMultiplier = 1.0f;
    float GraphIntensityMultiplier = 1.0f;
    bool IsLoop = false;
    // The curve is running.
    bool canUpdate = false;
    // Game time at which the run began.
    float startTime = 0.0f;
    engine::Ref<engine::Transform> t;
    engine::Ref<engine::Projector> proj;
    // The local scale the object was created with.
    engine::Vec3 startScale;

    void remap(const engine::CloneMap& map) override;

protected:
    void awake() override;
    void on_enable() override;
    void update() override;
};
