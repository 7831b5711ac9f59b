#include "presentation/camera/fps_counter.h"

#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/clone_map.h"

void FpsCounter::on_enable() {
    // A display switched back on starts a fresh interval rather than averaging over the time it was off.
    _frames = 0;
    _elapsed = 0.0f;
    if (label) label->set_enabled(true);
}

void FpsCounter::on_disable() {
    if (label) label->set_enabled(false);
}

void FpsCounter::update() {
    ++_frames;
    _elapsed += engine::clock().unscaled_delta_time();
    if (_elapsed < refresh_interval || _elapsed <= 0.0f) return;
    _fps = static_cast<int>(std::lround(_frames / _elapsed));
    _frames = 0;
    _elapsed = 0.0f;
    if (label) label->set_text(std::to_string(_fps) + " FPS");
}

void FpsCounter::remap(const engine::CloneMap& map) { map.remap(label); }
