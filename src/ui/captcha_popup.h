#pragma once
// CaptchaPopup: the parental gate. It asks for the sum of two numbers from 9 to 24 and runs its action
// only after the right answer; a wrong answer replaces the problem, and nothing else closes it but its
// close button. A new problem is made every time the gate is shown.
#include <cstdint>
#include <functional>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

class CaptchaPopup : public engine::Component {
public:
    engine::Ref<engine::Text> problem_text;
    engine::Ref<engine::Text> input_text;
    // The answer of the problem shown.
    int32_t problem_result = 0;

    CaptchaPopup() = default;
    // A copy takes the labels, not the action or the problem.
    CaptchaPopup(const CaptchaPopup& other);

    // What runs once the gate is answered correctly.
    const std::function<void()>& action() const { return _action; }
    void set_action(std::function<void()> action) { _action = std::move(action); }

    // Shows the gate (a new problem when it was hidden) / whether it is showing.
    void show();
    bool is_shown() const;

    // Two numbers a and b, each from 9 to 24; problem_result = a + b; "a + b =" shown; input emptied.
    void generate_problem();
    void num0_tapped() { x_tapped(0); }
    void num1_tapped() { x_tapped(1); }
    void num2_tapped() { x_tapped(2); }
    void num3_tapped() { x_tapped(3); }
    void num4_tapped() { x_tapped(4); }
    void num5_tapped() { x_tapped(5); }
    void num6_tapped() { x_tapped(6); }
    void num7_tapped() { x_tapped(7); }
    void num8_tapped() { x_tapped(8); }
    void num9_tapped() { x_tapped(9); }
    // Appends the digit and checks the answer: right runs the action and closes the gate; too large (or
    // three digits that are still not right) replaces the problem; smaller waits for more digits.
    void x_tapped(int x);
    // Removes the last typed digit, if any.
    void backarrow_tapped();
    // Hides the gate.
    void close_tapped();

    void remap(const engine::CloneMap& map) override {
        map.remap(problem_text);
        map.remap(input_text);
    }

protected:
    void on_enable() override { generate_problem(); }

private:
    std::string input() const;
    void set_input(std::string text);

    std::function<void()> _action;
};
