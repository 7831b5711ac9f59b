#pragma once
// Switches a component on after a delay of game time, unless it is gone by then. Kept in its own file:
// the tweening and animation headers cannot be included together (both define engine::Keyframe).
#include "engine/scene/component.h"

namespace dental_detail {

void enable_after(engine::Component& component, float delay);

}  // namespace dental_detail
