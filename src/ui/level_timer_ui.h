#pragma once
// LevelTimerUI: a countdown shown as "mm:ss". start() shows seconds − 1 at once and one less every second
// of game time; at 0 the repetition stops and the completion runs (seconds − 1 after start()).
#include <cstdint>
#include <functional>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

class LevelTimerUI : public engine::Component {
public:
    engine::Ref<engine::Text> timer_text;
    int32_t seconds = 10;

    LevelTimerUI() = default;
    // A copy takes the settings, not a running countdown.
    LevelTimerUI(const LevelTimerUI& other);

    void start_timer();
    // One step: one second less, shown; at 0 or below the countdown stops and the completion runs.
    void update_timer();
    void set_on_complete(std::function<void()> on_complete) { _on_complete = std::move(on_complete); }
    // Stops the repetition (the completion does not run).
    void stop();

    int32_t current_seconds() const { return _current_seconds; }
    bool running() const { return _running; }
    // "mm:ss" of `total` seconds (hours left out); a count below 0 shows as "00:00".
    static std::string format(int32_t total);

    void remap(const engine::CloneMap& map) override { map.remap(timer_text); }

protected:
    void on_destroy() override { stop(); }

private:
    void schedule(float delay);

    std::function<void()> _on_complete;
    int32_t _current_seconds = 0;
    bool _running = false;
    engine::TweenHandle _next;
};
