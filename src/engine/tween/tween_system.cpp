#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"

namespace engine {

using detail::TweenPhase;
using detail::TweenState;
using detail::TweenValue;
using detail::ValueKind;

namespace {

TweenValue pack(float v) { return {{v, 0, 0, 0}}; }
TweenValue pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
TweenValue pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
TweenValue pack(Color v) { return {{v.r, v.g, v.b, v.a}}; }

bool is_last_leg(const TweenState& t) {
    switch (t.loop) {
        case LoopMode::Once:
            return true;
        case LoopMode::Restart:
            return t.loop_count > 0 && t.leg >= t.loop_count - 1;
        case LoopMode::PingPong:
            return t.loop_count > 0 && t.leg >= 2 * static_cast<int64_t>(t.loop_count) - 1;
    }
    return true;
}

// Legs one tween may finish in one frame; the rest of such a frame's time is dropped. Keeps legs far
// shorter than a frame, or a frame of endless time, from hanging the pass.
constexpr int MAX_LEGS_PER_FRAME = 1000;

// Times from outside must be finite; anything else is logged and refused.
bool finite_or_refused(float seconds, const char* what, float kept) {
    if (std::isfinite(seconds)) return true;
    log::error(std::string("Tween ") + what + " " + std::to_string(seconds) + " s refused; it stays " +
               std::to_string(kept) + " s");
    return false;
}

// Keeps the callback depth right even if a callback throws.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

TweenSystem::TweenSystem() {
    frame_loop().add_hook(FrameLoop::Stage::Tweens, [this] { run_pass(); });
    frame_loop().add_reset_hook([this] { clear(); });
}

TweenSystem::~TweenSystem() = default;

TweenSystem& tweens() {
    static TweenSystem system;
    return system;
}

// ---- creation and lookup

TweenHandle TweenSystem::value(Ref<GameObject> bound, float from, float to, float seconds) {
    return create(ValueKind::Float, bound, pack(from), pack(to), seconds);
}
TweenHandle TweenSystem::value(Ref<GameObject> bound, Vec2 from, Vec2 to, float seconds) {
    return create(ValueKind::Vec2, bound, pack(from), pack(to), seconds);
}
TweenHandle TweenSystem::value(Ref<GameObject> bound, Vec3 from, Vec3 to, float seconds) {
    return create(ValueKind::Vec3, bound, pack(from), pack(to), seconds);
}
TweenHandle TweenSystem::value(Ref<GameObject> bound, Color from, Color to, float seconds) {
    return create(ValueKind::Color, bound, pack(from), pack(to), seconds);
}

TweenHandle TweenSystem::delayed_call(Ref<GameObject> bound, float seconds, std::function<void()> action) {
    return create(ValueKind::None, bound, {}, {}, seconds).set_on_complete(std::move(action));
}

TweenHandle TweenSystem::update_loop(Ref<GameObject> bound) { return value(bound, 0.0f, 1.0f, 1.0f).set_loop_count(0); }

TweenHandle TweenSystem::create(ValueKind kind, Ref<GameObject> bound, const TweenValue& from, const TweenValue& to,
                                float seconds) {
    if (!_in_pass && _callback_depth == 0 && _order.size() > 64 + 2 * static_cast<size_t>(_running)) compact_order();
    uint32_t slot;
    if (!_free_slots.empty()) {
        slot = _free_slots.back();
        _free_slots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    TweenState& t = _slots[slot];
    t.id = next_id();
    t.slot = slot;
    t.phase = TweenPhase::Running;
    t.kind = kind;
    t.ease_function = ease_function(Ease::Linear);
    t.duration = finite_or_refused(seconds, "duration", 0.0f) ? std::max(seconds, 0.0f) : 0.0f;
    t.from = from;
    t.to = to;
    if (bound.handle()) {
        t.has_bound = true;
        t.bound = bound.handle();
        _slots_of_object[t.bound].push_back(slot);
    }
    _slot_of_id.emplace(t.id, slot);
    _order.push_back({slot, t.id});
    ++_running;
    return {slot, t.id};
}

int32_t TweenSystem::next_id() {
    for (;;) {
        const int32_t id = _next_id;
        _next_id = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
        if (!_slot_of_id.contains(id)) return id;
    }
}

TweenState* TweenSystem::state_of(const TweenHandle& handle) {
    return const_cast<TweenState*>(static_cast<const TweenSystem*>(this)->state_of(handle));
}

const TweenState* TweenSystem::state_of(const TweenHandle& handle) const {
    if (handle._id <= 0 || handle._slot >= _slots.size()) return nullptr;
    const TweenState& t = _slots[handle._slot];
    if (t.id != handle._id || (t.phase != TweenPhase::Running && t.phase != TweenPhase::Finished)) return nullptr;
    return &t;
}

bool TweenSystem::is_running(int32_t id) const { return find(id).is_running(); }

TweenHandle TweenSystem::find(int32_t id) const {
    auto it = _slot_of_id.find(id);
    if (it == _slot_of_id.end()) return {};
    return _slots[it->second].phase == TweenPhase::Running ? TweenHandle(it->second, id) : TweenHandle();
}

bool TweenSystem::is_tweening(const GameObject* object) const {
    if (!object) return false;
    auto it = _slots_of_object.find(object->handle());
    if (it == _slots_of_object.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](uint32_t s) { return _slots[s].phase == TweenPhase::Running; });
}

int TweenSystem::running_count() const { return _running; }

// ---- the pass

void TweenSystem::run_pass() {
    if (_order.empty()) return;
    _in_pass = true;
    const double scaled = clock().delta_time();
    const double unscaled = clock().unscaled_delta_time();
    // Tweens created by callbacks land beyond `count` and wait for the next frame.
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry e = _order[i];
        TweenState& t = _slots[e.slot];
        if (t.id != e.id || t.phase != TweenPhase::Running) continue;
        if (!bound_alive(t)) {
            unlink(t);
            continue;
        }
        advance(e, t.ignore_time_scale ? unscaled : scaled);
    }
    dispatch_completions();
    _in_pass = false;
    collect();
    compact_order();
}

void TweenSystem::advance(const Entry& e, double seconds) {
    TweenState& t = _slots[e.slot];  // stays in place: the deque only grows during the pass
    auto still_running = [&] { return t.id == e.id && t.phase == TweenPhase::Running; };
    if (!t.started) {
        t.delay_left -= seconds;
        if (t.delay_left > 0.0) return;
        seconds = -t.delay_left;  // the rest of the frame counts towards the first leg
        t.delay_left = 0.0;
        t.started = true;
        if (t.on_start) {
            std::function<void()> start = std::move(t.on_start);
            t.on_start = nullptr;
            invoke(start);
            if (!still_running()) return;
        }
    }
    bool last = false;
    float fraction = 1.0f;
    int64_t leg = t.leg;
    if (t.duration > 0.0f) {
        t.elapsed += seconds;
        // Each finished leg hands its overshoot to the next, so long loops keep time.
        int legs = 0;
        while (t.elapsed >= t.duration) {
            if (is_last_leg(t)) {
                t.elapsed = t.duration;
                last = true;
                break;
            }
            if (++legs > MAX_LEGS_PER_FRAME) {
                t.elapsed = std::isfinite(t.elapsed) ? std::fmod(t.elapsed, t.duration) : 0.0;
                break;
            }
            t.elapsed -= t.duration;
            ++t.leg;
        }
        leg = t.leg;
        fraction = static_cast<float>(t.elapsed / t.duration);
    } else {
        // A zero-length leg finishes in the pass it starts; loops of them step one leg per frame.
        last = is_last_leg(t);
        if (!last) ++t.leg;
    }
    if (t.kind != ValueKind::None) {
        apply(t, fraction, leg);
        if (!still_running()) return;
    }
    if (last) {
        t.phase = TweenPhase::Finished;
        --_running;
        _finished.push_back(e);
    }
}

void TweenSystem::apply(TweenState& t, float fraction, int64_t leg) {
    const bool forward = t.loop != LoopMode::PingPong || leg % 2 == 0;
    const float f = forward ? fraction : 1.0f - fraction;
    const float eased = t.ease_function ? t.ease_function(f) : (t.curve ? t.curve->evaluate(f) : f);
    TweenValue v;
    for (int i = 0; i < 4; ++i) v.c[i] = t.from.c[i] + (t.to.c[i] - t.from.c[i]) * eased;
    if (!t.on_update) return;
    t.updating = true;
    {
        DepthGuard guard(_callback_depth);
        t.on_update(v);
    }
    t.updating = false;
    if (t.has_pending_update) {
        t.on_update = std::move(t.pending_update);
        t.pending_update = nullptr;
        t.has_pending_update = false;
    }
}

void TweenSystem::dispatch_completions() {
    std::vector<Entry> batch = std::move(_finished);
    _finished.clear();
    for (const Entry& e : batch) {
        TweenState& t = _slots[e.slot];
        if (t.id == e.id && t.phase == TweenPhase::Finished) end(t, true);
    }
}

bool TweenSystem::bound_alive(const TweenState& t) const {
    if (!t.has_bound) return true;
    const Object* o = ObjectTable::lookup(t.bound);
    return o && !o->destroy_requested();
}

template <class F>
void TweenSystem::invoke(F& callback) {
    DepthGuard guard(_callback_depth);
    callback();
}

// ---- ending tweens

void TweenSystem::end(TweenState& t, bool call_on_complete) {
    if (t.phase != TweenPhase::Running && t.phase != TweenPhase::Finished) return;
    const bool call = call_on_complete && bound_alive(t);
    std::function<void()> done = std::move(t.on_complete);
    t.on_complete = nullptr;
    unlink(t);
    if (call && done) invoke(done);
    collect();
}

void TweenSystem::jump_to_end(TweenState& t, bool call_on_complete) {
    if (t.phase != TweenPhase::Running) return;
    if (!bound_alive(t)) {
        unlink(t);
        collect();
        return;
    }
    const int32_t id = t.id;
    auto still_running = [&] { return t.id == id && t.phase == TweenPhase::Running; };
    if (!t.started) {
        t.started = true;
        t.delay_left = 0.0;
        if (t.on_start) {
            std::function<void()> start = std::move(t.on_start);
            t.on_start = nullptr;
            invoke(start);
            if (!still_running()) return collect();
        }
    }
    if (t.kind != ValueKind::None) {
        const bool ping_pong = t.loop == LoopMode::PingPong;
        t.elapsed = ping_pong ? 0.0 : t.duration;
        apply(t, ping_pong ? 0.0f : 1.0f, 0);
        if (!still_running()) return collect();
    }
    end(t, call_on_complete);
}

void TweenSystem::cancel(int32_t id, bool call_on_complete) {
    auto it = _slot_of_id.find(id);
    if (it != _slot_of_id.end()) end(_slots[it->second], call_on_complete);
}

void TweenSystem::cancel(const GameObject* bound, bool call_on_complete) {
    if (!bound) return;
    auto it = _slots_of_object.find(bound->handle());
    if (it == _slots_of_object.end()) return;
    // Take the object's list out first: completions may cancel or start tweens of this object (new ones
    // are not cancelled), so each target is checked again before it is ended.
    std::vector<Entry> targets;
    targets.reserve(it->second.size());
    for (uint32_t s : it->second) targets.push_back({s, _slots[s].id});
    _slots_of_object.erase(it);
    for (const Entry& e : targets) {
        TweenState& t = _slots[e.slot];
        if (t.id == e.id) end(t, call_on_complete);
    }
}

void TweenSystem::cancel_all() {
    for (TweenState& t : _slots)
        if (t.phase == TweenPhase::Running || t.phase == TweenPhase::Finished) unlink(t);
    _finished.clear();
    collect();
}

void TweenSystem::set_update_function(TweenState& t, detail::UpdateFunction update) {
    if (t.updating) {
        t.pending_update = std::move(update);
        t.has_pending_update = true;
    } else {
        t.on_update = std::move(update);
    }
}

// Takes the tween out of every index; its storage waits in the dead list.
void TweenSystem::unlink(TweenState& t) {
    if (t.phase == TweenPhase::Running) --_running;
    t.phase = TweenPhase::Ended;
    _slot_of_id.erase(t.id);
    if (t.has_bound) {
        auto it = _slots_of_object.find(t.bound);
        if (it != _slots_of_object.end()) {
            std::erase(it->second, t.slot);
            if (it->second.empty()) _slots_of_object.erase(it);
        }
    }
    _dead_slots.push_back(t.slot);
}

// Frees ended tweens (and the callbacks they hold) once no callback of theirs can be running.
void TweenSystem::collect() {
    if (_in_pass || _callback_depth > 0) return;
    for (uint32_t s : _dead_slots) {
        _slots[s] = TweenState{};
        _free_slots.push_back(s);
    }
    _dead_slots.clear();
}

void TweenSystem::compact_order() {
    std::erase_if(_order, [&](const Entry& e) {
        const TweenState& t = _slots[e.slot];
        return t.id != e.id || t.phase != TweenPhase::Running;
    });
}

void TweenSystem::clear() {
    assert(_callback_depth == 0 && !_in_pass && "the tween system cannot be reset from inside its own callbacks");
    _slots.clear();
    _free_slots.clear();
    _dead_slots.clear();
    _order.clear();
    _finished.clear();
    _slot_of_id.clear();
    _slots_of_object.clear();
    _running = 0;
    // _next_id keeps counting, so a handle kept across a reset never names a new tween.
}

// ---- handles

bool TweenHandle::is_running() const {
    const TweenState* t = tweens().state_of(*this);
    return t && t->phase == TweenPhase::Running;
}

detail::ValueKind TweenHandle::value_kind() const {
    const TweenState* t = tweens().state_of(*this);
    return t ? t->kind : ValueKind::None;
}

TweenHandle& TweenHandle::set_ease(Ease ease) {
    if (TweenState* t = tweens().state_of(*this)) {
        t->ease = ease;
        t->ease_function = ease_function(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::set_curve(AnimationCurve curve) {
    if (TweenState* t = tweens().state_of(*this)) {
        t->curve = std::make_shared<const AnimationCurve>(std::move(curve));
        t->ease = Ease::Custom;
        t->ease_function = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::set_delay(float seconds) {
    TweenState* t = tweens().state_of(*this);
    if (t && !t->started && finite_or_refused(seconds, "delay", t->delay)) {
        t->delay = std::max(seconds, 0.0f);
        t->delay_left = t->delay;
    }
    return *this;
}

TweenHandle& TweenHandle::set_loop_once() {
    if (TweenState* t = tweens().state_of(*this)) {
        t->loop = LoopMode::Once;
        t->loop_count = 1;
    }
    return *this;
}

TweenHandle& TweenHandle::set_loop_count(int count) {
    if (TweenState* t = tweens().state_of(*this)) {
        t->loop = LoopMode::Restart;
        t->loop_count = count;
    }
    return *this;
}

TweenHandle& TweenHandle::set_loop_ping_pong(int count) {
    if (TweenState* t = tweens().state_of(*this)) {
        t->loop = LoopMode::PingPong;
        t->loop_count = count;
    }
    return *this;
}

TweenHandle& TweenHandle::set_ignore_time_scale(bool ignore) {
    if (TweenState* t = tweens().state_of(*this)) t->ignore_time_scale = ignore;
    return *this;
}

TweenHandle& TweenHandle::set_on_start(std::function<void()> on_start) {
    if (TweenState* t = tweens().state_of(*this); t && !t->started) t->on_start = std::move(on_start);
    return *this;
}

TweenHandle& TweenHandle::set_on_complete(std::function<void()> on_complete) {
    if (TweenState* t = tweens().state_of(*this)) t->on_complete = std::move(on_complete);
    return *this;
}

TweenHandle& TweenHandle::set_update_function(detail::UpdateFunction update) {
    if (TweenState* t = tweens().state_of(*this)) tweens().set_update_function(*t, std::move(update));
    return *this;
}

TweenHandle& TweenHandle::set_duration(float seconds) {
    if (TweenState* t = tweens().state_of(*this); t && finite_or_refused(seconds, "duration", t->duration)) {
        seconds = std::max(seconds, 0.0f);
        if (t->duration > 0.0f) t->elapsed = t->elapsed / t->duration * seconds;
        t->duration = seconds;
    }
    return *this;
}

float TweenHandle::duration() const {
    const TweenState* t = tweens().state_of(*this);
    return t ? t->duration : 0.0f;
}

float TweenHandle::delay() const {
    const TweenState* t = tweens().state_of(*this);
    return t ? t->delay : 0.0f;
}

float TweenHandle::elapsed() const {
    const TweenState* t = tweens().state_of(*this);
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

LoopMode TweenHandle::loop_mode() const {
    const TweenState* t = tweens().state_of(*this);
    return t ? t->loop : LoopMode::Once;
}

void TweenHandle::cancel(bool call_on_complete) {
    if (TweenState* t = tweens().state_of(*this)) tweens().end(*t, call_on_complete);
}

void TweenHandle::jump_to_end(bool call_on_complete) {
    if (TweenState* t = tweens().state_of(*this)) tweens().jump_to_end(*t, call_on_complete);
}

}  // namespace engine
