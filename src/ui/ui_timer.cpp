#include "ui/ui_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"

namespace {

// A rate that is not a positive number would step without end; one step a second stands in for it.
constexpr float FALLBACK_RATE = 1.0f;

}  // namespace

UITimer::UITimer(const UITimer& other)
    : Component(other), updateRate(other.updateRate), _timer_text(other._timer_text) {}

engine::Text* UITimer::TimeText() {
    if (!_timer_text) _timer_text = game_object().get_component_in_children<engine::Text>(true);
    return _timer_text.get();
}

float UITimer::step() const {
    const float rate = std::isfinite(updateRate) && updateRate > 0.0f ? updateRate : FALLBACK_RATE;
    return 1.0f / rate;
}

void UITimer::StartTimer(float secs) {
    if (game_object().active_self()) StopTimer();
    game_object().set_active(true);
    _time = secs;
    _running = true;
    schedule(0.0f);
    TimerUpdate();
}

void UITimer::schedule(float delay) {
    _next = engine::tweens().delayed_call(&game_object(), delay, engine::if_alive(this, [](UITimer& timer) {
        if (!timer._running) return;
        timer.TimerUpdate();
        if (timer._running) timer.schedule(timer.step());
    }));
}

void UITimer::TimerUpdate() {
    if (engine::Text* text = TimeText()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", static_cast<double>(_time));
        text->set_text(shown);
    }
    _time -= step();
    if (_time <= 0.0f) StopTimer();
}

void UITimer::StopTimer() {
    _running = false;
    _next.cancel();
    game_object().set_active(false);
}
