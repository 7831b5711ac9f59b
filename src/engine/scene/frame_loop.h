#pragma once
// One frame, in order:
//   1. the clock advances; for each due fixed-rate step: FixedStep hooks, then components' fixed_update
//   2. Input hooks (sounds advance, keys arrive, finger events are raised)
//   3. components' start (first time) and update
//   4. Tweens hooks (tweens, delayed calls and their completions)
//   5. components' late_update
//   6. the destroy flush and pending scene loads
//   7. Render hooks
#include <functional>
#include <vector>

#include "engine/context/engine_key.h"

namespace engine {

class FrameLoop {
public:
    enum class Stage { FixedStep, Input, Tweens, Render };
    using Hook = std::function<void()>;

    explicit FrameLoop(EngineKey) {}

    // Hooks of one stage run in the order they were added.
    int add_hook(Stage stage, Hook hook);
    void remove_hook(int id);

    void run_frame(float unscaled_seconds);
    bool in_frame() const { return _in_frame; }

private:
    struct Entry {
        int id;
        Stage stage;
        Hook hook;
    };
    void run_stage(Stage stage);

    std::vector<Entry> _hooks;
    int _next_id = 1;
    bool _in_frame = false;
};

FrameLoop& frame_loop();

}  // namespace engine
