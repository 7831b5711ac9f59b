#pragma once
// STweenSpriteColor: tweens the tint of a sprite renderer. Resetting stops the run and applies start_color.
#include "engine/render/sprite_renderer.h"
#include "presentation/tween/stween_color_base.h"

class STweenSpriteColor : public STweenColorBase {
public:
    // The target's sprite renderer when not set.
    engine::Ref<engine::SpriteRenderer> sprite_renderer;

    void auto_find_targets() override;
    void reset_to_initial() override;
    void remap(const engine::CloneMap& map) override;

protected:
    void on_tween_update(engine::Color color) override;
};
