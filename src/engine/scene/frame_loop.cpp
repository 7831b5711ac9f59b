#include "engine/scene/frame_loop.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/component_runner.h"
#include "engine/scene/scene.h"

namespace engine {

void flush_destroyed();

int FrameLoop::add_hook(Stage stage, Hook hook) {
    const int id = _next_id++;
    _hooks.push_back({id, stage, std::move(hook)});
    return id;
}

void FrameLoop::remove_hook(int id) {
    std::erase_if(_hooks, [id](const Entry& e) { return e.id == id; });
}

int FrameLoop::add_reset_hook(Hook hook) {
    const int id = _next_id++;
    _reset_hooks.emplace_back(id, std::move(hook));
    return id;
}

void FrameLoop::run_stage(Stage stage) {
    for (size_t i = 0; i < _hooks.size(); ++i)
        if (_hooks[i].stage == stage) {
            Hook hook = _hooks[i].hook;  // a hook may add or remove hooks
            hook();
        }
}

void FrameLoop::run_frame(float unscaled_seconds) {
    _in_frame = true;
    const int64_t fixed_steps = clock().advance(unscaled_seconds);
    for (int64_t i = 0; i < fixed_steps; ++i) {
        run_stage(Stage::FixedStep);
        component_runner().fixed_update_pass();
    }
    run_stage(Stage::Input);
    component_runner().update_pass();
    run_stage(Stage::Tweens);
    component_runner().late_update_pass();
    flush_destroyed();
    _in_frame = false;
    scenes().run_pending_loads();
    flush_destroyed();
    run_stage(Stage::Render);
}

void FrameLoop::reset() {
    _in_frame = false;
    scenes().unload_all();
    flush_destroyed();
    component_runner().clear();
    for (auto& [id, hook] : _reset_hooks) hook();
    clock().reset();
    random().seed_with(1);
}

FrameLoop& frame_loop() {
    static FrameLoop loop;
    return loop;
}

}  // namespace engine
