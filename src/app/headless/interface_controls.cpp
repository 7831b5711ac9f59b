/*
 * Lists the controls showing on the interface, each with its rectangle and, for a toggle, the
 * state its icon shows. interface_controls() refreshes each root canvas, then collect() walks the
 * active objects below it and passes those that qualify to control_at, which asks shown_state for
 * the on/off reading. That reading comes from the sprite, label or badge on display and not from a
 * stored setting, so it tells what a player would see. controls_json turns the sorted list into
 * the report's form.
 */
#include "app/headless/interface_controls.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/on_off_button.h"
#include "ui/play_panel.h"
#include "ui/sound_on_off_button.h"
#include "ui/turn_device_notice.h"
#include "ui/ui_progress_bar.h"

namespace app {

namespace {

// Drawn: active with an enabled graphic that is not fully transparent (as `interface.visible` counts).
bool drawn(const engine::GameObject& object) {
    // The same test as shows() in game_report.cpp. Change both together, or a control could be
    // listed whose path is not among the visible ones.
    std::vector<engine::Graphic*> graphics;
    object.get_components(graphics);
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const engine::Graphic* g) { return g->is_active_and_enabled() && g->color().a > 0.0f; });
}

bool is_control(const engine::GameObject& object) {
    // A button counts only while enabled; a progress bar or a turn-device notice counts by being
    // there. Visibility is not tested here, as collect() does that first.
    const auto* button = object.get_component<engine::Button>();
    return (button && button->is_active_and_enabled()) || object.get_component<UIProgressBar>() ||
           object.get_component<TurnDeviceNotice>();
}

std::optional<std::string> on_off(bool on) { return std::string(on ? "on" : "off"); }

// What a toggle's icon shows: the sound (or music) icon's sprite, the tick badge or label of an on/off
// toggle, the strike-through over the play panel's vibration button.
std::optional<std::string> shown_state(const engine::GameObject& object) {
    if (const auto* sound = object.get_component<SoundOnOffButton>()) {
        const std::string sprite = sound->shown_sprite();
        // A sprite that matches neither name gives no state, which the report shows as null,
        // instead of a guess.
        if (sprite == sound->soundOffSprite) return on_off(false);
        if (sprite == sound->soundOnSprite) return on_off(true);
        return std::nullopt;
    }
    if (const auto* toggle = object.get_component<OnOffButton>()) {
        if (toggle->use_graphic) {
            const engine::GameObject* tip = toggle->tip_icon.get();
            // A toggle without a tip icon reads as off.
            return on_off(tip && tip->active_self());
        }
        const engine::Text* text = toggle->on_off_text.get();
        // Only an exact match with on_label is on; other text, even empty, is off. Without a text
        // object there is no state.
        return text ? on_off(text->text() == toggle->on_label) : std::nullopt;
    }
    const engine::GameObject* parent = object.parent();
    const auto* panel = parent ? parent->get_component<PlayPanel>() : nullptr;
    const engine::GameObject* line = panel ? panel->haptic_button_line.get() : nullptr;
    // The vibration button is known by its place: its parent carries the play panel, and the
    // panel's line is its child. The line strikes the icon out, so an active line means off. Other
    // buttons on the panel fall through to no state.
    if (line && line->parent() == &object) return on_off(!line->active_self());
    return std::nullopt;
}

// The object must have a RectTransform, which is used unchecked here; collect() tests for it
// before calling.
InterfaceControl control_at(const engine::GameObject& object, const std::string& path) {
    const std::array<engine::Vec3, 4> corners = object.get_component<engine::RectTransform>()->world_corners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    // Taking the extremes of all four corners gives an upright bounding box with no negative size,
    // even for a rotated or mirrored rectangle.
    for (const engine::Vec3& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    const float screen_height = engine::screen().size().y;
    // World y grows upwards, while the reported y is measured down from the top of the screen. On
    // a screen 1000 high, a control from 100 to 160 gets y = 840 and height 60.
    return {path, left, screen_height - top, right - left, top - bottom, shown_state(object)};
}

void collect(const engine::GameObject& object, const std::string& path, std::vector<InterfaceControl>& out) {
    if (!object.active_in_hierarchy()) return;
    if (object.get_component<engine::RectTransform>() && drawn(object) && is_control(object))
        out.push_back(control_at(object, path));
    // The walk goes on below a control too, so one nested inside another gets its own entry.
    for (const auto& child : object.children()) collect(*child, path + "/" + child->name(), out);
}

}  // namespace

std::vector<InterfaceControl> interface_controls() {
    std::vector<InterfaceControl> out;
    engine::scenes().for_each_root([&](engine::GameObject& root) {
        if (auto* canvas = root.get_component<engine::Canvas>()) {
            // Placed for the screen as it is now, as a hit test would.
            canvas->refresh();
            collect(root, root.name(), out);
        }
    });
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return out;
}

engine::Json controls_json(const std::vector<InterfaceControl>& controls) {
    engine::Json out = engine::Json::array();
    for (const InterfaceControl& c : controls) {
        engine::Json entry = engine::Json::object();
        entry["path"] = c.path;
        entry["rect"] = engine::Json::array({round4(c.x), round4(c.y), round4(c.width), round4(c.height)});
        // The key is present for every control, with null where there is no on/off state to show.
        entry["shows"] = c.shows ? engine::Json(*c.shows) : engine::Json(nullptr);
        out.push_back(entry);
    }
    return out;
}

}  // namespace app
