#pragma once
// SlidingPanel: a panel that slides up and down by a fixed distance, its text label optionally fading with
// it. A slide asked for while another runs is ignored unless forced; a locked panel ignores every slide.
#include <functional>
#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class SlidingPanel : public engine::Component {
public:
    // The panel that moves.
    engine::Ref<engine::GameObject> target;
    // Vertical travel in interface units.
    float slideDistance = 100.0f;
    float tweenTimeUp = 0.5f;
    float tweenTimeDown = 0.5f;
    // Whether the position at init() is the up position (else it is the down one).
    bool upIsDefault = false;
    // Whether the panel's text fades out going down and back in going up.
    bool tweenTextAlpha = false;
    bool init_at_start = false;
    // Refuses all slides while set.
    bool sliding_locked = false;

    SlidingPanel() = default;
    // A copy takes the settings, not the positions found by init() or the completions.
    SlidingPanel(const SlidingPanel& other);

    // Finds the target's rectangle and text, and takes the up and down positions from where it stands now.
    void init();
    // Slides down (over 0.01 s when `immediately`). `force` first ends a running slide, running its completion.
    void slide_down(bool immediately, bool force);
    void slide_up();
    void SetOnCompleteUp(std::function<void()> action) { _on_complete_up = std::move(action); }
    void SetOnCompleteDown(std::function<void()> action) { _on_complete_down = std::move(action); }
    void set_text(std::string t);
    // Ends the target's running tweens, running their completions.
    void CancelCurrentTweens();

    bool is_up() const;
    bool is_down() const;
    bool is_tweening() const;
    float up_position() const { return _y; }
    float down_position() const { return _y_down; }
    engine::Text* text() const { return _text.get(); }

    void remap(const engine::CloneMap& map) override { map.remap(target); }

protected:
    void start() override;

private:
    float y() const;
    void slide_to(float to, float seconds, const std::function<void()>& on_complete);
    void fade_text(float to, float seconds);

    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Text> _text;
    float _y = 0.0f;
    float _y_down = 0.0f;
    float _default_alpha = 1.0f;
    std::function<void()> _on_complete_up;
    std::function<void()> _on_complete_down;
};
