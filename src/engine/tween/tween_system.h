#pragma once
// The tweening library: value tweens of numbers, 2- and 3-vectors and colours, delayed calls and
// endless update loops, all run by one pass per frame at the frame loop's Tweens stage.
//
//   tweens().value(object, 0.0f, 1.0f, 0.5f).set_ease(Ease::OutQuad).set_on_update([](float v) { ... });
//
// Within a frame: tweens created before the pass (in component updates) take part in it; tweens created
// during the pass or after it start on the next frame. Updates run in creation order; completions run
// after the pass, in the order the tweens finished. A callback may start, cancel or destroy anything.
// A tween bound to an object ends silently (no further callbacks) once that object is destroyed.
// Ids are positive, handed out in increasing order, and not reused while a tween could hold them.
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_state.h"

namespace engine {

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // A tween from `from` to `to` over `seconds`, linear, once, on scaled time until configured otherwise.
    // `bound` (may be empty) is the object it belongs to. A length that is not finite is logged and taken as 0.
    TweenHandle value(Ref<GameObject> bound, float from, float to, float seconds);
    TweenHandle value(Ref<GameObject> bound, Vec2 from, Vec2 to, float seconds);
    TweenHandle value(Ref<GameObject> bound, Vec3 from, Vec3 to, float seconds);
    TweenHandle value(Ref<GameObject> bound, Color from, Color to, float seconds);
    // Calls `action` once after `seconds` (its completion).
    TweenHandle delayed_call(Ref<GameObject> bound, float seconds, std::function<void()> action);
    // A number from 0 to 1 over each second, restarting without end: its update runs every frame.
    TweenHandle update_loop(Ref<GameObject> bound);

    bool is_running(int32_t id) const;
    // The handle of a running tween, or an empty handle.
    TweenHandle find(int32_t id) const;
    // Whether any running tween is bound to `object`.
    bool is_tweening(const GameObject* object) const;
    int running_count() const;

    // Cancelling ends tweens without their completions unless asked; stale ids and objects without
    // tweens are ignored.
    void cancel(int32_t id, bool call_on_complete = false);
    void cancel(const GameObject* bound, bool call_on_complete = false);
    // Ends every tween, without callbacks.
    void cancel_all();

private:
    friend class TweenHandle;
    struct Entry {
        uint32_t slot;
        int32_t id;
    };

    TweenHandle create(detail::ValueKind kind, Ref<GameObject> bound, const detail::TweenValue& from,
                       const detail::TweenValue& to, float seconds);
    detail::TweenState* state_of(const TweenHandle& handle);
    const detail::TweenState* state_of(const TweenHandle& handle) const;
    int32_t next_id();

    void run_pass();
    void advance(const Entry& entry, double seconds);
    void apply(detail::TweenState& t, float fraction, int64_t leg);
    void dispatch_completions();
    bool bound_alive(const detail::TweenState& t) const;

    void end(detail::TweenState& t, bool call_on_complete);
    void jump_to_end(detail::TweenState& t, bool call_on_complete);
    void set_update_function(detail::TweenState& t, detail::UpdateFunction update);
    void unlink(detail::TweenState& t);
    void collect();
    void compact_order();
    void clear();

    template <class F>
    void invoke(F& callback);

    std::deque<detail::TweenState> _slots;  // a deque keeps states in place while callbacks add more
    std::vector<uint32_t> _free_slots;
    std::vector<uint32_t> _dead_slots;  // ended, freed once no callback can be running
    std::vector<Entry> _order;          // creation order; stale entries are skipped and compacted away
    std::vector<Entry> _finished;       // last leg done this pass, completion pending
    std::unordered_map<int32_t, uint32_t> _slot_of_id;
    std::unordered_map<Handle, std::vector<uint32_t>> _slots_of_object;
    int32_t _next_id = 1;
    int _running = 0;
    int _callback_depth = 0;
    bool _in_pass = false;
};

// The process-wide tween system; made (and hooked into the frame loop) on first use.
TweenSystem& tweens();

}  // namespace engine
