#pragma once
// STweenImageColor: tweens the colour of an interface image. Resetting restores the colour the image had
// when the component was created (not start_color).
#include "engine/ui/image.h"
#include "presentation/tween/stween_color_base.h"

class STweenImageColor : public STweenColorBase {
public:
    // The target's image when not set.
    engine::Ref<engine::Image> image;

    void auto_find_targets() override;
    void reset_to_initial() override;
    void remap(const engine::CloneMap& map) override;

protected:
    void on_tween_update(engine::Color color) override;

private:
    engine::Color _start_color;
};
