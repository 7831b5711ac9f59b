#pragma once
// STweenRawImageColor: tweens the colour of an interface raw image.
#include "engine/ui/raw_image.h"
#include "presentation/tween/stween_color_base.h"

class STweenRawImageColor : public STweenColorBase {
public:
    // The target's raw image when not set.
    engine::Ref<engine::RawImage> image;

    void auto_find_targets() override;
    void remap(const engine::CloneMap& map) override;

protected:
    void on_tween_update(engine::Color color) override;
};
