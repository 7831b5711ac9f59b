#include "ui/sliding_panel.h"

#include <cmath>

#include "engine/tween/tween_system.h"

namespace {

constexpr float AT_POSITION = 0.01f;
constexpr float IMMEDIATE_SECONDS = 0.01f;

}  // namespace

SlidingPanel::SlidingPanel(const SlidingPanel& other)
    : Component(other),
      target(other.target),
      slideDistance(other.slideDistance),
      tweenTimeUp(other.tweenTimeUp),
      tweenTimeDown(other.tweenTimeDown),
      upIsDefault(other.upIsDefault),
      tweenTextAlpha(other.tweenTextAlpha),
      init_at_start(other.init_at_start),
      sliding_locked(other.sliding_locked) {}

void SlidingPanel::start() {
    if (init_at_start) init();
}

void SlidingPanel::init() {
    engine::GameObject* panel = target.get();
    _rt = panel ? panel->get_component<engine::RectTransform>() : nullptr;
    const float now = y();
    if (upIsDefault) {
        _y = now;
        _y_down = now - slideDistance;
    } else {
        _y = now + slideDistance;
        _y_down = now;
    }
    _text = panel ? panel->get_component_in_children<engine::Text>(true) : nullptr;
    if (engine::Text* label = _text.get()) _default_alpha = label->color().a;
}

float SlidingPanel::y() const {
    const engine::RectTransform* rt = _rt.get();
    return rt ? rt->anchored_position().y : 0.0f;
}

bool SlidingPanel::is_up() const { return std::fabs(y() - _y) <= AT_POSITION; }

bool SlidingPanel::is_down() const { return std::fabs(y() - _y_down) <= AT_POSITION; }

bool SlidingPanel::is_tweening() const { return target && engine::tweens().is_tweening(target.get()); }

void SlidingPanel::slide_down(bool immediately, bool force) {
    if (force && is_tweening()) CancelCurrentTweens();
    if (!_rt || is_down() || is_tweening() || sliding_locked) return;
    slide_to(_y_down, immediately ? IMMEDIATE_SECONDS : tweenTimeDown, _on_complete_down);
    if (tweenTextAlpha) fade_text(0.0f, tweenTimeDown * 0.25f);
}

void SlidingPanel::slide_up() {
    if (!_rt || is_tweening() || is_up() || sliding_locked) return;
    slide_to(_y, tweenTimeUp, _on_complete_up);
    if (tweenTextAlpha) fade_text(_default_alpha, tweenTimeUp * 0.75f);
}

void SlidingPanel::slide_to(float to, float seconds, const std::function<void()>& on_complete) {
    engine::Ref<engine::RectTransform> rt = _rt;
    engine::TweenHandle slide = engine::tweens().value(target, y(), to, seconds).set_on_update([rt](float v) {
        if (engine::RectTransform* r = rt.get()) r->set_anchored_position({r->anchored_position().x, v});
    });
    if (on_complete) slide.set_on_complete(on_complete);
}

void SlidingPanel::fade_text(float to, float seconds) {
    engine::Text* label = _text.get();
    if (!label) return;
    engine::Ref<engine::Text> text_ref = _text;
    engine::tweens().value(target, label->color().a, to, seconds).set_on_update([text_ref](float alpha) {
        if (engine::Text* t = text_ref.get()) {
            engine::Color c = t->color();
            c.a = alpha;
            t->set_color(c);
        }
    });
}

void SlidingPanel::set_text(std::string t) {
    if (engine::Text* label = _text.get()) label->set_text(std::move(t));
}

void SlidingPanel::CancelCurrentTweens() {
    if (engine::GameObject* panel = target.get()) engine::tweens().cancel(panel, true);
}
