#include "ui/level_timer_ui.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"

namespace {

constexpr float STEP_SECONDS = 1.0f;

}  // namespace

LevelTimerUI::LevelTimerUI(const LevelTimerUI& other)
    : Component(other), timer_text(other.timer_text), seconds(other.seconds) {}

void LevelTimerUI::start_timer() {
    stop();
    _current_seconds = seconds;
    _running = true;
    schedule(0.0f);
}

void LevelTimerUI::schedule(float delay) {
    _next = engine::tweens().delayed_call(&game_object(), delay, engine::if_alive(this, [](LevelTimerUI& timer) {
        if (!timer._running) return;
        timer.update_timer();
        if (timer._running) timer.schedule(STEP_SECONDS);
    }));
}

void LevelTimerUI::update_timer() {
    --_current_seconds;
    if (engine::Text* text = timer_text.get()) text->set_text(format(_current_seconds));
    if (_current_seconds > 0) return;
    stop();
    if (_on_complete) {
        const std::function<void()> on_complete = _on_complete;
        on_complete();
    }
}

void LevelTimerUI::stop() {
    _running = false;
    _next.cancel();
}

std::string LevelTimerUI::format(int32_t total) {
    const int32_t shown = std::max(total, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(shown / 60 % 60), static_cast<int>(shown % 60));
    return text;
}
