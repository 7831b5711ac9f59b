#include "ui/captcha_popup.h"

#include <charconv>
#include <string>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "presentation/audio/sfx.h"

CaptchaPopup::CaptchaPopup(const CaptchaPopup& other)
    : Component(other), problem_text(other.problem_text), input_text(other.input_text) {}

void CaptchaPopup::show() { game_object().set_active(true); }

bool CaptchaPopup::is_shown() const { return game_object().active_in_hierarchy(); }

void CaptchaPopup::generate_problem() {
    const int a = engine::random().range(9, 25);
    const int b = engine::random().range(9, 25);
    problem_result = a + b;
    if (engine::Text* text = problem_text.get()) text->set_text(std::to_string(a) + " + " + std::to_string(b) + " =");
    set_input("");
}

void CaptchaPopup::x_tapped(int x) {
    const std::string typed = input() + std::to_string(x);
    set_input(typed);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    const bool whole_number = error == std::errc() && end == typed.data() + typed.size();
    if (!whole_number || value > problem_result) {
        generate_problem();
        SFX::click_positive();
        return;
    }
    if (value == problem_result) {
        // The action may hide or replace the gate; keep it alive for the call.
        const std::function<void()> act = _action;
        if (act) act();
        close_tapped();
        SFX::click_positive();
        return;
    }
    if (typed.size() >= 3) generate_problem();
    SFX::click_positive();
}

void CaptchaPopup::backarrow_tapped() {
    std::string typed = input();
    if (!typed.empty()) typed.pop_back();
    set_input(std::move(typed));
    SFX::click_positive();
}

void CaptchaPopup::close_tapped() {
    game_object().set_active(false);
    SFX::click_negative();
}

std::string CaptchaPopup::input() const {
    const engine::Text* text = input_text.get();
    return text ? text->text() : std::string();
}

void CaptchaPopup::set_input(std::string text) {
    if (engine::Text* label = input_text.get()) label->set_text(std::move(text));
}
