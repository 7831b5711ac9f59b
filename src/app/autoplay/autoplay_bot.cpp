#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "app/autoplay/game_view.h"
#include "app/autoplay/tool_target.h"
#include "app/headless/patient_log.h"
#include "content/scenes/play_window_builder.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "dental/waiting_patient.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/play_window.h"
#include "world/game_system.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

namespace app::autoplay {

namespace {

using Vesper::World::GameState;
using Vesper::World::TouchController;

constexpr int POINTER_ID = 0;
// Frames a hallway decision waits after a tap or a swipe, so the walk can start or the glide settle.
constexpr int HALLWAY_SETTLE_FRAMES = 45;
constexpr int SWIPE_MOVE_FRAMES = 20;
constexpr int SWIPE_HOLD_FRAMES = 8;
constexpr int PICK_RETRY_FRAMES = 10;
// The part of the screen's width where an animal counts as in view for a tap.
constexpr float VIEW_MARGIN = 0.1f;
// The bounds of a measured swipe's carry (pixels the animal moved per pixel the finger moved).
constexpr float MIN_SWIPE_GAIN = 0.2f;
constexpr float MAX_SWIPE_GAIN = 5.0f;

engine::Vec2 screen_size() { return engine::screen().size(); }

bool on_screen(engine::Vec2 p, float margin) {
    const engine::Vec2 size = screen_size();
    return p.x >= size.x * margin && p.x <= size.x * (1.0f - margin) && p.y >= 0.0f && p.y <= size.y;
}

bool consent_dialog_shown(const PlayWindow& window) {
    const engine::GameObject* dialog = window.gdpr.get();
    return dialog && dialog->active_in_hierarchy();
}

}  // namespace

AutoplayBot::AutoplayBot(const PatientLog& log) : _log(log) {}

void AutoplayBot::press(engine::PointerInput& input, engine::Vec2 at) {
    _finger = at;
    _down = true;
    input.press(POINTER_ID, at);
}

void AutoplayBot::move(engine::PointerInput& input, engine::Vec2 to) {
    _finger = to;
    input.move(POINTER_ID, to);
}

void AutoplayBot::release(engine::PointerInput& input) {
    _down = false;
    input.release(POINTER_ID, _finger);
}

void AutoplayBot::tap(engine::PointerInput& input, engine::Vec2 at) {
    press(input, at);
    _lift_next_frame = true;
}

void AutoplayBot::feed(engine::PointerInput& input) {
    ++_frame;
    if (_paused) {
        _lift_next_frame = false;
        if (_down) release(input);
        return;
    }
    if (_lift_next_frame) {
        _lift_next_frame = false;
        release(input);
        return;
    }
    const std::optional<GameState> state = game_state();
    if (!state) {
        if (_down) release(input);
        return;
    }
    if (const PlayWindow* window = play_window(); window && consent_dialog_shown(*window)) {
        if (_down) {
            release(input);
        } else if (_hallway_wait > 0) {
            --_hallway_wait;
        } else if (const engine::GameObject* accept = engine::scenes().find(content::CONSENT_ACCEPT_BUTTON)) {
            if (const std::optional<engine::Vec2> at = interface_point(*accept)) tap(input, *at);
            _hallway_wait = HALLWAY_SETTLE_FRAMES;
        }
        return;
    }
    if (give_up(input)) return;
    if (*state != GameState::Hallway && !_tapped.empty()) {
        // The tap was taken: the animal walks to the surgery.
        ++_taps[_tapped];
        _tapped.clear();
    }
    const Treatment* treatment = scene_treatment();
    switch (*state) {
        case GameState::Hallway:
            play_hallway(input);
            return;
        case GameState::TreatmentPickTool:
            if (_down) {
                release(input);
                _pick_wait = PICK_RETRY_FRAMES;
            } else if (treatment) {
                pick_tool(input, *treatment);
            }
            return;
        case GameState::TreatmentApplyTool:
            if (_down && treatment) drag_tool(input, *treatment);
            return;
        default:
            if (_down) release(input);
            return;
    }
}

bool AutoplayBot::give_up(engine::PointerInput& input) {
    const PatientRecord* patient = _log.current();
    if (!patient || _log.current_seconds() <= GIVE_UP_SECONDS) return false;
    if (_given_up_at && *_given_up_at == patient->start_time) return false;
    if (_down) {
        release(input);
        return true;
    }
    const PlayWindow* window = play_window();
    const PlayPanel* panel = window ? window->play_panel.get() : nullptr;
    const engine::GameObject* home = panel ? panel->home_button.get() : nullptr;
    if (!home) return false;
    const std::optional<engine::Vec2> at = interface_point(*home);
    if (!at) return false;
    tap(input, *at);
    _given_up_at = patient->start_time;
    return true;
}

void AutoplayBot::play_hallway(engine::PointerInput& input) {
    if (_down) {
        if (_swipe_frames > 0) {
            --_swipe_frames;
            move(input, {_finger.x + _swipe_step, _finger.y});
        } else if (_hold_frames > 0) {
            --_hold_frames;
        } else {
            release(input);
            _hallway_wait = HALLWAY_SETTLE_FRAMES;
        }
        return;
    }
    if (_hallway_wait > 0) {
        --_hallway_wait;
        return;
    }
    _tapped.clear();
    const std::shared_ptr<Vesper::World::RuntimeData> runtime = Vesper::World::WorldSystem::runtime();
    const TouchController* touch = TouchController::i();
    if (!runtime || !touch) return;
    // The least treated template first; ties in name order, so the same hallway gives the same choice.
    const WaitingPatient* chosen = nullptr;
    std::tuple<int, std::string> best{std::numeric_limits<int>::max(), ""};
    for (const engine::Ref<WaitingPatient>& animal : runtime->game_characters) {
        const WaitingPatient* patient = animal.get();
        if (!patient || !patient->game_object().active_in_hierarchy()) continue;
        const std::string name = Vesper::World::GameSystem::clean_name(patient->game_object().name());
        const auto found = _taps.find(name);
        const std::tuple<int, std::string> key{found == _taps.end() ? 0 : found->second, name};
        if (!chosen || key < best) {
            chosen = patient;
            best = key;
        }
    }
    if (!chosen) return;
    const std::optional<engine::Vec2> at = screen_point(touch_point(chosen->game_object(), touch->character_hit_mask));
    if (!at) return;
    if (on_screen(*at, VIEW_MARGIN)) {
        tap(input, *at);
        _tapped = std::get<1>(best);
        _hallway_wait = HALLWAY_SETTLE_FRAMES;
        _swipe_from.reset();
        return;
    }
    // Swipe the hallway so the animal comes into view: the hallway follows the finger and glides on.
    const engine::Vec2 size = screen_size();
    if (_swipe_from && std::abs(_swipe_length) > 1.0f) {
        const float gain = (at->x - *_swipe_from) / _swipe_length;
        // A swipe that did not carry the animal (the hallway at its end) keeps the last measure.
        if (gain > MIN_SWIPE_GAIN) _swipe_gain = std::min(gain, MAX_SWIPE_GAIN);
    }
    const float wanted = (size.x * 0.5f - at->x) / _swipe_gain;
    const float length = std::clamp(wanted, -size.x * 0.6f, size.x * 0.6f);
    press(input, {size.x * 0.5f - length * 0.5f, size.y * 0.5f});
    _swipe_from = at->x;
    _swipe_length = length;
    _swipe_frames = SWIPE_MOVE_FRAMES;
    _hold_frames = SWIPE_HOLD_FRAMES;
    _swipe_step = length / static_cast<float>(SWIPE_MOVE_FRAMES);
}

void AutoplayBot::pick_tool(engine::PointerInput& input, const Treatment& treatment) {
    if (_pick_wait > 0) {
        --_pick_wait;
        return;
    }
    const TouchController* touch = TouchController::i();
    if (!touch) return;
    const engine::GameObject* tool = tool_to_pick(treatment);
    if (!tool) return;
    const std::optional<engine::Vec2> at = screen_point(touch_point(*tool, touch->tool_hit_mask));
    if (at) press(input, *at);
}

void AutoplayBot::drag_tool(engine::PointerInput& input, const Treatment& treatment) {
    const TouchController* touch = TouchController::i();
    const DentalTool* tool = touch ? touch->drag_tool.get() : nullptr;
    if (!tool) return;
    const DentalTool* asked = treatment.next_tool.get();
    if (!asks_for_a_tool(treatment) || !asked || asked->tool_type != tool->tool_type) {
        // The highlight has moved on: let the tool go back.
        release(input);
        return;
    }
    const std::optional<ToolTarget> target = tool_target(*tool, treatment, *touch, _sweep_step);
    if (!target) return;
    const engine::Vec3 working = working_point(*tool);
    engine::Vec2 error = target->point.xy() - working.xy();
    const float distance = std::hypot(error.x, error.y);
    if (distance < SCRUB_RADIUS) {
        if (target->lift_there) {
            release(input);
            return;
        }
        if (target->sweep) ++_sweep_step;
        // Back and forth across the target, never standing still.
        const float sign = (_frame % 2 == 0) ? 1.0f : -1.0f;
        if (target->stroke)
            error.y += sign * STROKE_STEP;
        else
            error.x += sign * SCRUB_STEP;
    }
    const float length = std::hypot(error.x, error.y);
    if (length > MAX_TOOL_STEP) error = error * (MAX_TOOL_STEP / length);
    const std::optional<engine::Vec2> per_unit = pixels_per_unit(working);
    const float sensitivity = touch->drag_sensitivity;
    if (!per_unit || !(sensitivity > 0.0f)) return;
    // The tool moves by the finger's movement x drag_sensitivity: the finger moves that much further.
    move(input, {_finger.x + error.x / sensitivity * per_unit->x, _finger.y + error.y / sensitivity * per_unit->y});
}

}  // namespace app::autoplay
