#pragma once
// Internals of the tween system: the stored state of one tween. Reach tweens through TweenHandle.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/scene/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace engine::detail {

enum class TweenPhase : uint8_t {
    Free,      // storage not in use
    Running,   // waiting out its delay or playing
    Finished,  // last leg done in this pass; completion pending
    Ended,     // completed or cancelled; storage freed once no callback runs
};

struct TweenState {
    int32_t id = 0;
    uint32_t slot = 0;
    TweenPhase phase = TweenPhase::Free;
    ValueKind kind = ValueKind::None;
    LoopMode loop = LoopMode::Once;
    bool ignore_time_scale = false;
    bool started = false;  // the delay is over and on_start has run
    bool has_bound = false;
    bool updating = false;  // inside its own update callback
    bool has_pending_update = false;
    Ease ease = Ease::Linear;
    EaseFunction ease_function = nullptr;
    int loop_count = 1;
    int64_t leg = 0;  // legs finished so far
    float duration = 0.0f;
    float delay = 0.0f;
    double delay_left = 0.0;
    double elapsed = 0.0;  // seconds into the current leg
    TweenValue from;
    TweenValue to;
    Handle bound;
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void()> on_start;
    std::function<void()> on_complete;
    UpdateFunction on_update;
    UpdateFunction pending_update;  // set while its update callback runs; takes over afterwards
};

}  // namespace engine::detail
