#include "presentation/visual/scale_curves.h"

#include "engine/core/clock.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

void ScaleCurves::awake() {
    t = &transform();
    startScale = transform().local_scale();
    transform().set_local_scale(engine::Vec3::zero());
    proj = game_object().get_component<engine::Projector>();
}

void ScaleCurves::on_enable() {
    startTime = static_cast<float>(engine::clock().time());
    canUpdate = true;
    if (t) t->set_local_scale(engine::Vec3::zero());
}

void ScaleCurves::update() {
    const float time = static_cast<float>(engine::clock().time());
    const float elapsed = time - startTime;
    if (canUpdate) {
        // A run of no length shows the curve's end at once.
        const float x = GraphTimeMultiplier > 0.0f ? elapsed / GraphTimeMultiplier : 1.0f;
        const float a = FloatCurve.evaluate(x) * GraphIntensityMultiplier;
        if (t) t->set_local_scale(startScale * a);
        if (proj) proj->set_orthographic_size(a);
    }
    if (elapsed >= GraphTimeMultiplier) {
        if (IsLoop)
            startTime = time;
        else
            canUpdate = false;
    }
}

void ScaleCurves::remap(const engine::CloneMap& map) {
    map.remap(t);
    map.remap(proj);
}
