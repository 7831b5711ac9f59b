#pragma once
// UITimer: a short countdown shown with one decimal ("2.5"), stepping down updateRate times a second of
// game time; it shows itself when started and hides itself on the step that reaches 0.
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"

class UITimer : public engine::Component {
public:
    // Display updates per second.
    float updateRate = 10.0f;

    UITimer() = default;
    // A copy takes the settings, not a running countdown.
    UITimer(const UITimer& other);

    // The label: the one set, else the first text label among the children (found once).
    engine::Text* TimeText();
    void set_time_text(engine::Text* text) { _timer_text = text; }

    // Restarts from `secs`: shown, and the first step runs at once.
    void StartTimer(float secs);
    // Shows the time left, then lowers it by one step; at 0 or below, StopTimer().
    void TimerUpdate();
    // Stops the steps and hides the timer.
    void StopTimer();

    float time_left() const { return _time; }

    void remap(const engine::CloneMap& map) override { map.remap(_timer_text); }

protected:
    void on_destroy() override { _next.cancel(); }

private:
    void schedule(float delay);
    float step() const;

    engine::Ref<engine::Text> _timer_text;
    float _time = 0.0f;
    bool _running = false;
    engine::TweenHandle _next;
};
