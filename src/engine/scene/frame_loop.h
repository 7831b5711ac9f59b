#pragma once
// One frame, in order:
//   1. the clock advances; for each due fixed-rate step: FixedStep hooks, then components' fixed_update
//   2. Input hooks (finger events are raised)
//   3. components' start (first time) and update
//   4. Tweens hooks (tweens, delayed calls and their completions)
//   5. components' late_update
//   6. the destroy flush and pending scene loads
//   7. Render hooks
#include <functional>
#include <vector>

namespace engine {

class FrameLoop {
public:
    enum class Stage { FixedStep, Input, Tweens, Render };
    using Hook = std::function<void()>;

    // Hooks of one stage run in the order they were added.
    int add_hook(Stage stage, Hook hook);
    void remove_hook(int id);

    // Subsystems register what they hold so tests can start from nothing.
    int add_reset_hook(Hook hook);

    void run_frame(float unscaled_seconds);
    bool in_frame() const { return _in_frame; }
    // Clears every scene, the clock, the random seed and each subsystem's state.
    void reset();

private:
    struct Entry {
        int id;
        Stage stage;
        Hook hook;
    };
    void run_stage(Stage stage);

    std::vector<Entry> _hooks;
    std::vector<std::pair<int, Hook>> _reset_hooks;
    int _next_id = 1;
    bool _in_frame = false;
};

FrameLoop& frame_loop();

}  // namespace engine
