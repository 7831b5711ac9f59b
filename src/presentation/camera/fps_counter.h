#pragma once
// FpsCounter: the camera rig's frame-rate display. While enabled it counts frames on unscaled time and,
// every `refresh_interval` seconds, writes the rate as "<n> FPS" into its label. The label is shown
// exactly while the counter is enabled.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

class FpsCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    float refresh_interval = 0.5f;

    // The rate of the last completed interval, rounded; 0 before the first one.
    int fps() const { return _fps; }

    void remap(const engine::CloneMap& map) override;

protected:
    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    int _frames = 0;
    float _elapsed = 0.0f;
    int _fps = 0;
};
