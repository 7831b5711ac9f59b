#include "engine/camera/cameras.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/scene/frame_loop.h"

namespace engine {

Ref<Camera> Cameras::main() const {
    if (Camera* c = _explicit_main.get(); c && c->is_active_and_enabled()) return c;
    for (const auto& ref : _enabled)
        if (Camera* c = ref.get(); c && c->tagged_main()) return c;
    return nullptr;
}

std::vector<Ref<Camera>> Cameras::all() const {
    std::vector<Ref<Camera>> out;
    out.reserve(_enabled.size());
    for (const auto& ref : _enabled)
        if (ref) out.push_back(ref);
    std::stable_sort(out.begin(), out.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    return out;
}

void Cameras::render_all() {
    for (const Ref<Camera>& ref : all()) {
        if (!ref || !ref->is_active_and_enabled()) continue;
        auto alive = [&ref] { return static_cast<bool>(ref); };
        _before.raise_while(alive, *ref);
        if (_renderer && alive()) _renderer(*ref);
        if (alive()) _after.raise_while(alive, *ref);
    }
}

void Cameras::enabled(Camera& camera) {
    std::erase_if(_enabled, [](const Ref<Camera>& r) { return !r; });
    _enabled.emplace_back(&camera);
}

void Cameras::disabled(Camera& camera) {
    std::erase_if(_enabled, [&](const Ref<Camera>& r) { return !r || r.get() == &camera; });
}

void Cameras::reset() {
    _enabled.clear();
    _explicit_main.reset();
    _before.clear();
    _after.clear();
    _renderer = nullptr;
}

Cameras& cameras() {
    static Cameras* instance = [] {
        // Never destroyed: scene objects torn down at exit still call into it.
        static Cameras& c = *new Cameras;
        frame_loop().add_hook(FrameLoop::Stage::Render, [] { c.render_all(); });
        frame_loop().add_reset_hook([] { c.reset(); });
        return &c;
    }();
    return *instance;
}

}  // namespace engine
