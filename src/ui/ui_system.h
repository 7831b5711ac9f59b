#pragma once
// UISystem: the static front of the game's interface. Other systems never touch interface objects; they
// ask UISystem to show or hide the top buttons, the level progress, a tool icon and its progress, a
// tutorial hand, a menu dialog, the exit confirmation, the parental gate or a timed message, or to dim
// the screen. Everything is reached through the play window of the current runtime record's world; with
// no runtime record (or no play window) every operation does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/game_object.h"

class PlayWindow;
class PlayPanel;

namespace Vesper::World {

class RuntimeData;

class UISystem {
public:
    // The play window of the current runtime record's world, and its play panel; nullptr when none.
    static PlayWindow* play_window();
    static PlayPanel* play_panel();

    // Every level load: update_hud(), both tutorial hands hidden, tutorial_active cleared.
    static void init_ui();
    // Every control that shows a setting shows the stored one: the strike-through over the vibration
    // button exactly while vibration is off, every sound and music icon, the options panel's toggles.
    static void update_hud();
    // The command `update_ui`: the interface has nothing to refresh per runtime record.
    static void update_ui(const std::shared_ptr<RuntimeData>& runtime);
    // Shows or hides the top button row of `runtime`'s world.
    static void show_buttons(const std::shared_ptr<RuntimeData>& runtime, bool f);
    // Shows or hides the level-progress group (the tool icon and its progress bar).
    static void show_level_progress(bool f);
    // Shows the level progress with only the tool icons whose names in lower case equal `tool_name` (a
    // lower-case tool name such as "drill"), and sets the progress bar to 0 at once.
    static void show_tool_icon(std::string_view tool_name);
    // Sets the tool's progress bar at once when `immediate`, otherwise animates it there.
    static void tool_progress(float progress, bool immediate);
    // Makes sure a runtime record exists, hides every menu, then records `hash` as the dialog shown.
    static void show_menu(uint32_t hash);
    // No dialog shown; the play panel, the main menu, the title and the options' buttons hidden at once.
    static void hide_all_menus();
    // Shows the tutorial hand named by `hash` ("hall_move_tutorial" fades out by itself after 2 s;
    // "tool_move_tutorial" stays). tutorial_active becomes true for every hash.
    static void show_tutorial(uint32_t hash);
    // Hides both tutorial hands and clears tutorial_active.
    static void hide_tutorials();
    static bool tutorial_active();
    // Hides `msg`, or shows it and, when hide_time > 0, hides it again after hide_time seconds of game time.
    static void show_message(engine::GameObject* msg, bool show, float hide_time);
    static void show_exit_popup(bool show);
    // backward: the black overlay is shown and darkens the screen, staying shown. Otherwise it is shown,
    // clears, and is hidden once clear.
    static void dim_screen(bool backward);
    // Shows the parental gate, which runs `action` once answered correctly. Never over another dialog:
    // with the consent dialog or the exit confirmation up it does nothing; the options panel closes.
    static void show_captcha(std::function<void()> action);
    // What the rate-us button puts behind the parental gate: opens the outside links' rate-us address
    // when they name one (through the link filter), else nothing.
    static void show_rate_us();
    // Whether the parental gate is showing (touches on the game world are ignored meanwhile).
    static bool popup_active();
};

}  // namespace Vesper::World
