#pragma once
// STweenTextColor: tweens the colour of a text label.
#include "engine/ui/text.h"
#include "presentation/tween/stween_color_base.h"

class STweenTextColor : public STweenColorBase {
public:
    // The target's text label when not set.
    engine::Ref<engine::Text> text;

    void auto_find_targets() override;
    void remap(const engine::CloneMap& map) override;

protected:
    void on_tween_update(engine::Color color) override;
};
