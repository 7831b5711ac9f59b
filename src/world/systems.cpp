#include "world/systems.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "world/camera_system.h"
#include "world/delayed_call_update_system.h"
#include "world/timeline_update_system.h"

namespace Vesper::World {

void Systems::update() {
    TimelineUpdateSystem::update(std::min(engine::clock().unscaled_delta_time(), MAX_TIMELINE_STEP));
    DelayedCallUpdateSystem::update();
    CameraFollowSystem::update();
}

void Systems::clear() {
    CameraSystem::clear();
    DelayedCallUpdateSystem::clear();
    TimelineUpdateSystem::clear();
}

}  // namespace Vesper::World
