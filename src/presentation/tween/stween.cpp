#include "presentation/tween/stween.h"

#include <vector>

#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"

using engine::TweenHandle;

TweenHandle STween::start_tween() {
    stop_tween();
    return run(create_tween());
}

TweenHandle STween::tween_to_initial() {
    stop_tween();
    return run(create_backward_tween());
}

TweenHandle STween::run(TweenHandle handle) {
    if (handle.empty()) return handle;
    switch (loop_type) {
        case LoopType::Loop:
            handle.set_loop_count(loops);
            break;
        case LoopType::LoopPingPong:
            handle.set_loop_ping_pong(loops);
            break;
        case LoopType::None:
            handle.set_loop_once();
            break;
    }
    const int32_t id = handle.id();
    handle.set_ease(tween_type)
        .set_delay(delay)
        .set_ignore_time_scale(ignore_time_scale)
        .set_on_complete(engine::if_alive(this, [id](STween& s) { s.tween_completed(id); }));
    _tween_id = id;
    return handle;
}

void STween::tween_completed(int32_t id) {
    // A completion left over from an earlier run must not end the current one.
    if (id != _tween_id) return;
    std::function<void()> done = _on_complete.value;
    _tween_id = engine::TweenHandle::NO_ID;
    if (done) done();
}

void STween::stop_tween() {
    // Cancelling also drops a completion that is already due this frame; stale ids are ignored.
    if (_tween_id >= 0) engine::tweens().cancel(_tween_id);
    _tween_id = engine::TweenHandle::NO_ID;
}

bool STween::is_tweening() const {
    // The id alone is not enough: a caller may have replaced the completion of a backward run, and a
    // tween whose target was destroyed ends without one.
    return _tween_id >= 0 && engine::tweens().is_running(_tween_id);
}

void STween::auto_find_targets() {
    if (!target) target = &game_object();
}

void STween::reset_to_initial() { stop_tween(); }

TweenHandle STween::create_tween() { return {}; }

TweenHandle STween::create_backward_tween() { return {}; }

STween* STween::get_tween_by_name(const engine::GameObject* obj, std::string_view tween_name) {
    if (!obj) return nullptr;
    std::vector<STween*> found;
    obj->get_components_in_children<STween>(found, false);
    for (STween* t : found)
        if (t->tween_name == tween_name) return t;
    return nullptr;
}

void STween::remap(const engine::CloneMap& map) { map.remap(target); }

void STween::awake() { auto_find_targets(); }

void STween::on_enable() {
    if (auto_start_on_enable) start_tween();
}

void STween::start() {
    if (auto_start) start_tween();
}

void STween::on_disable() {
    if (auto_stop_on_disable) stop_tween();
    if (reset_on_disable) reset_to_initial();
}

void STween::on_destroy() {
    // The tween may be bound to another object that outlives this component.
    stop_tween();
}
