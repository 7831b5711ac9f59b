#pragma once
// Delayed calls of the dental components on the tweening library, in one place.
#include <cstdint>
#include <functional>

#include "engine/scene/component.h"

namespace dental_detail {

// Calls `action` after `delay` seconds of game time unless `owner`'s object is gone by then; the id
// cancels it.
int32_t delayed_call(engine::Component& owner, float delay, std::function<void()> action);
void cancel(int32_t id);
// Switches `component` on after `delay` seconds, unless it is gone by then.
void enable_after(engine::Component& component, float delay);

}  // namespace dental_detail
