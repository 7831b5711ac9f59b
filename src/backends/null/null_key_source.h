#pragma once
// Keys for headless runs: whatever was pressed or released through press and release, handed to the
// engine at its next poll (finger scripts press keys this way).
#include <vector>

#include "engine/input/key_source.h"

namespace backends {

class NullKeySource final : public engine::KeySource {
public:
    void press(engine::Key key) { _pending.push_back({key, true}); }
    void release(engine::Key key) { _pending.push_back({key, false}); }

    void poll(std::vector<engine::KeyEvent>& events) override {
        events.insert(events.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }

private:
    std::vector<engine::KeyEvent> _pending;
};

}  // namespace backends
