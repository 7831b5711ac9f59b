#pragma once
// Every enabled camera, the main camera, and the per-camera render notifications.
#include <functional>
#include <vector>

#include "engine/core/subscribers.h"
#include "engine/scene/handle.h"

namespace engine {

class Camera;

class Cameras {
public:
    using RenderHook = std::function<void(Camera&)>;

    // The camera set with set_main while it is enabled, otherwise the first enabled camera tagged main
    // (in the order they were enabled); empty when there is none.
    Ref<Camera> main() const;
    void set_main(Camera* camera) { _explicit_main = camera; }

    // Enabled cameras in render order: ascending depth, equal depths in the order they were enabled.
    std::vector<Ref<Camera>> all() const;

    // Told about every camera just before and just after it renders; the tokens remove them again.
    int add_before_render(RenderHook hook) { return _before.add(std::move(hook)); }
    int add_after_render(RenderHook hook) { return _after.add(std::move(hook)); }
    void remove_before_render(int token) { _before.remove(token); }
    void remove_after_render(int token) { _after.remove(token); }

    // What draws one camera's view; set by a rendering backend (the frame loop's reset removes it).
    void set_renderer(RenderHook renderer) { _renderer = std::move(renderer); }

    // Runs each camera's before hooks, renderer and after hooks (the frame loop's Render stage). A hook
    // may disable or destroy cameras: one disabled before its turn is skipped, one destroyed gets no
    // further calls.
    void render_all();

private:
    friend class Camera;
    friend Cameras& cameras();
    void enabled(Camera& camera);
    void disabled(Camera& camera);
    void reset();

    std::vector<Ref<Camera>> _enabled;
    Ref<Camera> _explicit_main;
    Subscribers<Camera&> _before;
    Subscribers<Camera&> _after;
    RenderHook _renderer;
};

// The process-wide registry; made on first use, when it hooks itself into the frame loop.
Cameras& cameras();

}  // namespace engine
