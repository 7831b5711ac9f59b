#pragma once
// Delayed calls for the dental components, kept in their own file: the tweening and animation headers
// cannot be included together (both define engine::Keyframe).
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
