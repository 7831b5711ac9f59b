#pragma once
// The keys the game reads: which are held, and which went down or up this frame. Fed once per frame, at
// the frame loop's Input stage, from the installed key source.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/context/engine_key.h"
#include "engine/input/key_source.h"

namespace engine {

class Keys {
public:
    static constexpr int COUNT = 3;

    explicit Keys(EngineKey) {}

    bool held(Key key) const { return _held[index(key)]; }
    bool went_down(Key key) const { return _went_down[index(key)]; }
    bool went_up(Key key) const { return _went_up[index(key)]; }

    // Where presses come from; nullptr for none. The source must outlive its installation.
    void set_source(KeySource* source) { _source = source; }

    // Forgets last frame's edges and applies what the source reports (the Input stage). A key pressed
    // and released within one frame both went down and went up, and is not held afterwards.
    void process_frame();

private:
    static size_t index(Key key) { return static_cast<size_t>(key); }

    KeySource* _source = nullptr;
    std::vector<KeyEvent> _events;
    std::array<bool, COUNT> _held{};
    std::array<bool, COUNT> _went_down{};
    std::array<bool, COUNT> _went_up{};
};

// The script name of a key ("back", "escape", "f11"), and the key of a name (nullopt when unknown).
std::string_view key_name(Key key);
std::optional<Key> key_named(std::string_view name);

Keys& keys();

}  // namespace engine
