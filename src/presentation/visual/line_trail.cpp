#include "presentation/visual/line_trail.h"

#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"

void LineTrail::set_start_point() { _start_point = transform().position(); }

void LineTrail::start() { set_start_point(); }

void LineTrail::update() {
    engine::LineRenderer* line = line_renderer.get();
    if (!line) return;
    const float length = std::min((transform().position() - _start_point).length(), max_length);
    line->set_use_world_space(false);
    line->set_positions({engine::Vec3::forward() * -length, engine::Vec3{}});
}

void LineTrail::remap(const engine::CloneMap& map) {
    Component::remap(map);
    map.remap(line_renderer);
}
