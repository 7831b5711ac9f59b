#include "engine/camera/cameras.h"

#include <algorithm>

#include "engine/camera/camera.h"

namespace engine {

Camera* Cameras::main() const {
    if (Camera* c = _explicit_main.get(); c && c->is_active_and_enabled()) return c;
    for (const auto& ref : _enabled)
        if (Camera* c = ref.get(); c && c->tagged_main()) return c;
    return nullptr;
}

std::vector<Camera*> Cameras::all() const {
    std::vector<Camera*> out;
    out.reserve(_enabled.size());
    for (const auto& ref : _enabled)
        if (Camera* c = ref.get()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void Cameras::render_all() {
    for (Camera* listed : all()) {
        // A hook may disable or destroy cameras; look each one up again before drawing it.
        Ref<Camera> ref = listed;
        if (!ref || !ref->is_active_and_enabled()) continue;
        _before.raise(*ref);
        if (_renderer && ref) _renderer(*ref);
        if (ref) _after.raise(*ref);
    }
}

void Cameras::enabled(Camera& camera) {
    std::erase_if(_enabled, [](const Ref<Camera>& r) { return !r; });
    _enabled.emplace_back(&camera);
}

void Cameras::disabled(Camera& camera) {
    std::erase_if(_enabled, [&](const Ref<Camera>& r) { return !r || r.get() == &camera; });
}

}  // namespace engine
