#include "presentation/tween/tween_controller.h"

#include <cassert>

bool TweenController::IsTweening() const {
    for (const engine::TweenHandle& h : _ds)
        if (h.is_running()) return true;
    return false;
}

void TweenController::SpeedUpAll(float mul) {
    assert(mul > 0.0f && "SpeedUpAll needs a positive factor");
    for (engine::TweenHandle& h : _ds)
        if (h.is_running()) h.set_duration(h.duration() / mul);
}

void TweenController::CompleteAllImmediately() {
    // Walk a copy: completions may add to or clear this controller.
    std::vector<engine::TweenHandle> handles = std::move(_ds);
    _ds.clear();
    for (engine::TweenHandle& h : handles) {
        if (h.is_running()) h.jump_to_end(true);
        h = {};
    }
}
