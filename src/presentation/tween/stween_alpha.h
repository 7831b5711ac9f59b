#pragma once
// STweenAlpha: fades the alpha of every material of the target's mesh renderer from start_alpha to
// end_alpha (red, green and blue stay). No backward run.
#include "engine/render/mesh_renderer.h"
#include "presentation/tween/stween.h"

class STweenAlpha : public STween {
public:
    float start_alpha = 0.0f;
    float end_alpha = 0.0f;

    void remap(const engine::CloneMap& map) override;

protected:
    engine::TweenHandle create_tween() override;

private:
    void apply(float alpha);

    engine::Ref<engine::MeshRenderer> _mesh_renderer;
};
