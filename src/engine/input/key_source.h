#pragma once
// Keys as the game sees them, and where their presses and releases come from.
#include <vector>

namespace engine {

enum class Key { Back, Escape, F11 };

struct KeyEvent {
    Key key;
    bool down;
};

class KeySource {
public:
    virtual ~KeySource() = default;
    // Appends the presses and releases that arrived since the last call.
    virtual void poll(std::vector<KeyEvent>& events) = 0;
};

}  // namespace engine
