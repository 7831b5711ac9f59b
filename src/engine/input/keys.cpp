#include "engine/input/keys.h"

#include <algorithm>

#include "engine/scene/frame_loop.h"

namespace engine {

void Keys::add_source(KeySource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void Keys::remove_source(KeySource& source) { std::erase(_sources, &source); }

void Keys::process_frame() {
    _pressed.fill(false);
    _released.fill(false);
    _events.clear();
    for (KeySource* source : std::vector<KeySource*>(_sources)) source->poll(_events);
    for (const KeyEvent& e : _events) {
        const size_t i = index(e.key);
        if (i >= static_cast<size_t>(COUNT)) continue;
        if (e.down && !_held[i]) _pressed[i] = true;
        if (!e.down && _held[i]) _released[i] = true;
        _held[i] = e.down;
    }
}

void Keys::reset() {
    _held.fill(false);
    _pressed.fill(false);
    _released.fill(false);
    _sources.clear();
    _events.clear();
}

Keys& keys() {
    static Keys* instance = [] {
        // Never destroyed: scene objects torn down at exit still call into it.
        static Keys& k = *new Keys;
        frame_loop().add_hook(FrameLoop::Stage::Input, [] { k.process_frame(); });
        frame_loop().add_reset_hook([] { k.reset(); });
        return &k;
    }();
    return *instance;
}

}  // namespace engine
