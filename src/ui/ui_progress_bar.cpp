#include "ui/ui_progress_bar.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"

UIProgressBar::UIProgressBar(const UIProgressBar& other)
    : Component(other), fill_bar(other.fill_bar), tween_time(other.tween_time) {}

float UIProgressBar::value() const {
    const engine::Image* bar = fill_bar.get();
    return bar ? bar->fill_amount() : 0.0f;
}

void UIProgressBar::set_value(float fill) {
    if (engine::Image* bar = fill_bar.get()) bar->set_fill_amount(fill);
}

void UIProgressBar::tween_value_to(float fill, std::function<void()> on_complete) {
    _on_complete = std::move(on_complete);
    stop_tweens();
    const float from = value();
    if (from == fill) return;
    // Bound to the bar's own object, so a destroyed bar ends its animation silently.
    _tween = engine::tweens()
                 .value(engine::Ref<engine::GameObject>(&game_object()), from, fill, tween_time)
                 .set_ignore_time_scale()
                 .set_on_update(engine::if_alive(this, &UIProgressBar::set_value))
                 .set_on_complete(engine::if_alive(this, [](UIProgressBar& bar) {
                     bar._tween = {};
                     std::function<void()> done = std::move(bar._on_complete);
                     bar._on_complete = nullptr;
                     if (done) done();
                 }));
}

void UIProgressBar::stop_tweens() {
    if (_tween.is_running()) _tween.cancel();
    _tween = {};
}

void UIProgressBar::remap(const engine::CloneMap& map) { map.remap(fill_bar); }
