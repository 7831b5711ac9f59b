#include "ui/ui_system.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform.h"
#include "framework/ids/xxhash.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_system.h"
#include "ui/captcha_popup.h"
#include "ui/options_panel.h"
#include "ui/options_widget.h"
#include "ui/outside_links.h"
#include "ui/play_panel.h"
#include "ui/play_window.h"
#include "ui/sound_on_off_button.h"
#include "world/player_prefs_system.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace Vesper::World {

namespace {

constexpr uint32_t HALL_MOVE_TUTORIAL = XXHash::of("hall_move_tutorial");
constexpr uint32_t TOOL_MOVE_TUTORIAL = XXHash::of("tool_move_tutorial");
constexpr float HALL_TUTORIAL_SHOW_TIME = 2.0f;

PlayWindow* play_window_of(const std::shared_ptr<RuntimeData>& runtime) {
    if (!runtime) return nullptr;
    WorldAuthoring* world = runtime->world.get();
    return world ? world->play_window.get() : nullptr;
}

void set_shown(engine::GameObject* object, bool shown) {
    if (object) object->set_active(shown);
}

template <class T>
void set_shown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->game_object().set_active(shown);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

PlayWindow* UISystem::play_window() { return play_window_of(WorldSystem::runtime()); }

PlayPanel* UISystem::play_panel() {
    PlayWindow* window = play_window();
    return window ? window->play_panel.get() : nullptr;
}

void UISystem::init_ui() {
    update_hud();
    hide_tutorials();
}

void UISystem::update_hud() {
    PlayWindow* window = play_window();
    if (!window) return;
    if (PlayPanel* panel = window->play_panel.get())
        set_shown(panel->haptic_button_line.get(), !PlayerPrefsSystem::get_prefs()->vibrate);
    // Every control that shows a setting shows the stored one, hidden ones too: each may be on screen
    // next to another that has just changed it.
    engine::GameObject* content = window->content.get();
    if (!content) return;
    std::vector<SoundOnOffButton*> sound_buttons;
    content->get_components_in_children(sound_buttons, true);
    for (SoundOnOffButton* b : sound_buttons) b->show_setting();
    std::vector<OptionsPanel*> panels;
    content->get_components_in_children(panels, true);
    for (OptionsPanel* p : panels) p->update_view();
}

void UISystem::update_ui(const std::shared_ptr<RuntimeData>&) {}

void UISystem::show_buttons(const std::shared_ptr<RuntimeData>& runtime, bool f) {
    if (PlayWindow* window = play_window_of(runtime)) set_shown(window->top_buttons.get(), f);
}

void UISystem::show_level_progress(bool f) {
    if (PlayPanel* panel = play_panel()) set_shown(panel->level_progress.get(), f);
}

void UISystem::show_tool_icon(std::string_view tool_name) {
    show_level_progress(true);
    PlayPanel* panel = play_panel();
    if (!panel) return;
    if (engine::GameObject* icons = panel->tool_icons.get())
        for (const auto& icon : icons->children()) icon->set_active(lower(icon->name()) == tool_name);
    tool_progress(0.0f, true);
}

void UISystem::tool_progress(float progress, bool immediate) {
    PlayPanel* panel = play_panel();
    UIProgressBar* bar = panel ? panel->tool_progress_bar.get() : nullptr;
    if (!bar) return;
    if (immediate) {
        // A running animation would overwrite the value it was asked to show at once.
        bar->stop_tweens();
        bar->set_value(progress);
    } else {
        bar->tween_value_to(progress);
    }
}

void UISystem::show_menu(uint32_t hash) {
    WorldSystem::get_runtime(true);
    hide_all_menus();
    if (PlayWindow* window = play_window()) window->visible_dialog = hash;
}

void UISystem::hide_all_menus() {
    PlayWindow* window = play_window();
    if (!window) return;
    window->visible_dialog = 0;
    set_shown(window->play_panel, false);
    set_shown(window->main_menu_elements, false);
    set_shown(window->title.get(), false);
    if (OptionsWidget* options = window->options_widget.get()) options->hide_buttons(true);
}

void UISystem::show_tutorial(uint32_t hash) {
    PlayWindow* window = play_window();
    if (!window) return;
    if (hash == HALL_MOVE_TUTORIAL) {
        if (engine::GameObject* hand = window->hall_move_tutorial.get()) {
            STweenSystem::reset_tweens(hand);
            // A hand shown again starts its two seconds afresh, not from the earlier showing.
            STweenSystem::stop(hand);
            hand->set_active(true);
            engine::Ref<engine::GameObject> hand_ref(hand);
            // Bound to the hand: a scene reload before the fade ends it with the hand.
            STweenSystem::delayed_call(hand, HALL_TUTORIAL_SHOW_TIME, [hand_ref] {
                engine::GameObject* h = hand_ref.get();
                if (!h) return;
                STween* fade = STween::get_tween_by_name(h, "color_tween");
                engine::TweenHandle run = fade ? fade->tween_to_initial() : engine::TweenHandle();
                // Without a fade to wait for, the hand would never go away.
                if (run.empty()) {
                    h->set_active(false);
                    return;
                }
                run.set_on_complete([hand_ref] { set_shown(hand_ref.get(), false); });
            });
        }
    } else if (hash == TOOL_MOVE_TUTORIAL) {
        set_shown(window->tool_move_tutorial.get(), true);
    }
    window->set_tutorial_active(true);
}

void UISystem::hide_tutorials() {
    PlayWindow* window = play_window();
    if (!window) return;
    set_shown(window->hall_move_tutorial.get(), false);
    set_shown(window->tool_move_tutorial.get(), false);
    window->set_tutorial_active(false);
}

bool UISystem::tutorial_active() {
    PlayWindow* window = play_window();
    return window && window->tutorial_active();
}

void UISystem::show_message(engine::GameObject* msg, bool show, float hide_time) {
    if (!msg) return;
    msg->set_active(show);
    if (!show || hide_time <= 0.0f) return;
    engine::Ref<engine::GameObject> msg_ref(msg);
    STweenSystem::delayed_call(msg, hide_time, [msg_ref] { set_shown(msg_ref.get(), false); });
}

void UISystem::show_exit_popup(bool show) {
    if (PlayWindow* window = play_window()) set_shown(window->exit_popup, show);
}

void UISystem::dim_screen(bool backward) {
    PlayWindow* window = play_window();
    STween* overlay = window ? window->black_screen.get() : nullptr;
    if (!overlay) return;
    overlay->game_object().set_active(true);
    if (backward) {
        // The overlay stays: a completion left from clearing it would hide it again.
        overlay->set_on_complete(nullptr);
        overlay->tween_to_initial();
        return;
    }
    engine::Ref<engine::GameObject> overlay_object(&overlay->game_object());
    overlay->set_on_complete([overlay_object] { set_shown(overlay_object.get(), false); });
    overlay->start_tween();
}

void UISystem::show_captcha(std::function<void()> action) {
    PlayWindow* window = play_window();
    CaptchaPopup* gate = window ? window->captcha_popup.get() : nullptr;
    if (!gate) return;
    // The gate never shows on top of another dialog: a question put to the player first stays first,
    // and the settings panel the contact button sits on closes behind it.
    const engine::GameObject* consent = window->gdpr.get();
    const engine::RectTransform* exit = window->exit_popup.get();
    if ((consent && consent->active_in_hierarchy()) || (exit && exit->game_object().active_in_hierarchy())) return;
    if (engine::GameObject* content = window->content.get()) {
        std::vector<OptionsPanel*> panels;
        content->get_components_in_children(panels, true);
        for (OptionsPanel* p : panels) p->game_object().set_active(false);
    }
    gate->set_action(std::move(action));
    gate->show();
}

void UISystem::show_rate_us() {
    const OutsideLinks* links = OutsideLinks::i();
    if (links && !links->rate_us_url.empty()) engine::platform().open_url(links->rate_us_url);
}

bool UISystem::popup_active() {
    PlayWindow* window = play_window();
    const CaptchaPopup* gate = window ? window->captcha_popup.get() : nullptr;
    return gate && gate->is_shown();
}

}  // namespace Vesper::World
