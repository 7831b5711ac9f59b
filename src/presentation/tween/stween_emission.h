#pragma once
// STweenEmission: tweens the emission colour of a renderer's own material (switching emission on first).
#include <cstdint>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/tween/stween_color_base.h"

class STweenEmission : public STweenColorBase {
public:
    // When not set: the first renderer on the target or its active descendants.
    engine::Ref<engine::Renderer> target_renderer;

    // The material property id of "_EmissionColor".
    static inline const int32_t emission_color = engine::Material::property_id("_EmissionColor");

    void auto_find_targets() override;
    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;
    void on_tween_update(engine::Color color) override;
};
