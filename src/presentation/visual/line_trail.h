#pragma once
// LineTrail: a straight streak behind a moving object. It remembers where it was when it started and
// every frame draws a two-point line in its own space from behind it (along -forward) to its origin, as
// long as the way it has come, at most max_length.
#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class LineTrail : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> line_renderer;
    float max_length = 5.0f;

    // Takes the current world position as the start of the trail (also done when it starts).
    void set_start_point();

    void remap(const engine::CloneMap& map) override;

protected:
    void start() override;
    // Redraws the line for the current position (nothing without a line renderer).
    void update() override;

private:
    engine::Vec3 _start_point;
};
