#pragma once
// PlayWindow: the holder of every part of the game's screen (one per game scene). The UI system reads
// and writes it: which dialog is shown, whether a tutorial hand is showing, and the objects it shows and
// hides.
#include <cstdint>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tween/stween.h"
#include "ui/captcha_popup.h"
#include "ui/options_widget.h"
#include "ui/play_panel.h"

class PlayWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> top_buttons;
    // Where the interface's confetti appears.
    engine::Ref<engine::GameObject> confetti_position;
    // The hand that shows how to drag a tool / how to pan the hallway.
    engine::Ref<engine::GameObject> tool_move_tutorial;
    engine::Ref<engine::GameObject> hall_move_tutorial;
    engine::Ref<engine::Canvas> canvas_overlay;
    engine::Ref<engine::Canvas> canvas_screen;
    engine::Ref<engine::RectTransform> main_menu_elements;
    engine::Ref<OptionsWidget> options_widget;
    // The exit confirmation.
    engine::Ref<engine::RectTransform> exit_popup;
    engine::Ref<PlayPanel> play_panel;
    engine::Ref<engine::GameObject> title;
    // The consent dialog.
    engine::Ref<engine::GameObject> gdpr;
    // The parental gate.
    engine::Ref<CaptchaPopup> captcha_popup;
    // The full-screen fade: its initial state is the dark screen, its forward run clears it.
    engine::Ref<STween> black_screen;
    // Name hash of the dialog shown now; 0 for none.
    uint32_t visible_dialog = 0;

    // Whether a tutorial hand is showing.
    bool tutorial_active() const { return _tutorial_active; }
    void set_tutorial_active(bool active) { _tutorial_active = active; }

    void remap(const engine::CloneMap& map) override;

private:
    bool _tutorial_active = false;
};
