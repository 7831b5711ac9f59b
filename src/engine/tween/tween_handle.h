#pragma once
// The handle every tween operation returns: the tween's id and fluent configuration.
//
// A handle names one tween for good: once that tween has ended (completed or cancelled) every setter
// does nothing and every query reads as "not running", even if its storage has been reused since.
#include <cassert>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace engine {

// How a tween repeats. Restart runs each leg from the start; PingPong alternates there and back.
enum class LoopMode { Once, Restart, PingPong };

namespace detail {
enum class ValueKind : uint8_t { None, Float, Vec2, Vec3, Color };
struct TweenValue {
    float c[4] = {0, 0, 0, 0};
};
using UpdateFunction = std::function<void(const TweenValue&)>;
}  // namespace detail

class TweenHandle {
public:
    static constexpr int32_t NO_ID = -1;

    // No tween.
    TweenHandle() = default;

    // The tween's unique id (positive), or NO_ID.
    int32_t id() const { return _id; }
    bool empty() const { return _id == NO_ID; }
    // Still running: not completed, not cancelled, its bound object not destroyed.
    bool is_running() const;

    TweenHandle& set_ease(Ease ease);
    // Eases along `curve` (the ease becomes Custom).
    TweenHandle& set_curve(AnimationCurve curve);
    // Seconds before the tween begins (before on_start). Times that are not finite are refused here and
    // in set_duration (logged, the old value kept).
    TweenHandle& set_delay(float seconds);
    TweenHandle& set_loop_once();
    // Runs `count` times, each from the start value; 0 or less repeats without end.
    TweenHandle& set_loop_count(int count);
    // Runs there and back `count` times (each pair counts once); 0 or less repeats without end.
    TweenHandle& set_loop_ping_pong(int count = 0);
    // Runs on unscaled (real) frame time.
    TweenHandle& set_ignore_time_scale(bool ignore = true);
    // Called once when the delay is over, before the first update.
    TweenHandle& set_on_start(std::function<void()> on_start);
    // Called with every value; the callable takes the tween's value type (float, Vec2, Vec3 or Color).
    template <class F>
    TweenHandle& set_on_update(F on_update);
    // Called once after the pass in which the last leg finished; replaces an earlier completion.
    TweenHandle& set_on_complete(std::function<void()> on_complete);
    // Sets the length of one leg. On a running tween the fraction of the leg already done is kept. One
    // frame finishes at most 1000 legs of a tween; the rest of that frame's time is dropped.
    TweenHandle& set_duration(float seconds);

    float duration() const;
    float delay() const;
    // Seconds into the current leg.
    float elapsed() const;
    LoopMode loop_mode() const;

    // Ends the tween at once, calling its completion only when asked (not when its object is destroyed).
    void cancel(bool call_on_complete = false);
    // Jumps to the end (a ping-pong tween to its start value), applies that value through the update
    // callback, then ends the tween, calling its completion when asked.
    void jump_to_end(bool call_on_complete = true);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t slot, int32_t id) : _slot(slot), _id(id) {}

    detail::ValueKind value_kind() const;
    TweenHandle& set_update_function(detail::UpdateFunction update);

    uint32_t _slot = 0;
    int32_t _id = NO_ID;
};

template <class F>
TweenHandle& TweenHandle::set_on_update(F on_update) {
    using detail::TweenValue;
    using detail::ValueKind;
    switch (value_kind()) {
        case ValueKind::Float:
            if constexpr (std::is_invocable_v<F&, float>)
                return set_update_function([f = std::move(on_update)](const TweenValue& v) mutable { f(v.c[0]); });
            break;
        case ValueKind::Vec2:
            if constexpr (std::is_invocable_v<F&, Vec2>)
                return set_update_function([f = std::move(on_update)](const TweenValue& v) mutable {
                    f(Vec2{v.c[0], v.c[1]});
                });
            break;
        case ValueKind::Vec3:
            if constexpr (std::is_invocable_v<F&, Vec3>)
                return set_update_function([f = std::move(on_update)](const TweenValue& v) mutable {
                    f(Vec3{v.c[0], v.c[1], v.c[2]});
                });
            break;
        case ValueKind::Color:
            if constexpr (std::is_invocable_v<F&, Color>)
                return set_update_function([f = std::move(on_update)](const TweenValue& v) mutable {
                    f(Color{v.c[0], v.c[1], v.c[2], v.c[3]});
                });
            break;
        case ValueKind::None:
            // A delayed call has no value, and a handle whose tween has ended accepts nothing.
            if (!is_running()) return *this;
            break;
    }
    assert(false && "the update callback does not take this tween's value type");
    return *this;
}

}  // namespace engine
