#pragma once
// The keys the game reads: which are held now and which went down or up this frame. Key sources
// (SDL's keyboard and the Android back key, or a script) are polled at the frame loop's Input stage.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/input/key_source.h"

namespace engine {

class Keys {
public:
    static constexpr int COUNT = 3;

    bool held(Key key) const { return _held[index(key)]; }
    bool pressed_this_frame(Key key) const { return _pressed[index(key)]; }
    bool released_this_frame(Key key) const { return _released[index(key)]; }

    // Sources are polled in the order they were added; remove a source before it goes away.
    void add_source(KeySource& source);
    void remove_source(KeySource& source);
    // Polls the sources and applies their events in order (the Input stage).
    void process_frame();

private:
    friend Keys& keys();
    Keys() = default;
    static std::size_t index(Key key) { return static_cast<size_t>(key); }
    void reset();

    std::array<bool, COUNT> _held{};
    std::array<bool, COUNT> _pressed{};
    std::array<bool, COUNT> _released{};
    std::vector<KeySource*> _sources;
    std::vector<KeyEvent> _events;
};

// The process-wide key state, next to the gesture layer; made on first use, when it hooks itself into
// the frame loop's Input stage.
Keys& keys();

}  // namespace engine
