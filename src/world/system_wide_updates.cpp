#include "world/system_wide_updates.h"

#include "engine/core/clock.h"
#include "world/systems.h"

namespace Vesper::World {

void SystemWideUpdates::update() {
    if (!paused) Systems::update();
}

void Startup::start() { engine::clock().set_target_frame_rate(60); }

}  // namespace Vesper::World
