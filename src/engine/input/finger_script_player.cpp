#include "engine/input/finger_script_player.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/fingers.h"
#include "engine/input/keys.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface_input.h"

namespace engine {

namespace {
// Script times and frame times are sums of float steps; this absorbs their rounding.
constexpr double TIME_TOLERANCE = 1e-6;
constexpr int64_t TAP_FRAMES = 2;
}  // namespace

FingerScriptPlayer::FingerScriptPlayer(FingerScript script, float step_seconds)
    : _script(std::move(script)), _step(step_seconds > 0.0f ? step_seconds : clock().fixed_delta_time()) {}

FingerScriptPlayer::~FingerScriptPlayer() { stop(); }

void FingerScriptPlayer::start() {
    screen().set_size(_script.width, _script.height);
    screen().set_dpi(_script.dpi);
    _frames = 0;
    _next = 0;
    _fingers.clear();
    _errors.clear();
    _keys.clear();
    _playing = true;
    fingers().add_source(*this);
    keys().add_source(*this);
}

void FingerScriptPlayer::stop() {
    if (!_playing) return;
    _playing = false;
    fingers().remove_source(*this);
    keys().remove_source(*this);
}

bool FingerScriptPlayer::finished() const {
    if (_next < _script.actions.size()) return false;
    return std::all_of(_fingers.begin(), _fingers.end(),
                       [](const ScriptFinger& f) { return f.busy.kind == Busy::Kind::None; });
}

FingerScriptPlayer::ScriptFinger& FingerScriptPlayer::finger(int number) {
    if (static_cast<size_t>(number) >= _fingers.size()) _fingers.resize(static_cast<size_t>(number) + 1);
    return _fingers[static_cast<size_t>(number)];
}

bool FingerScriptPlayer::resolve(const ScriptTarget& target, Vec2& top_left, std::string& error) {
    if (target.is_point) {
        top_left = target.point;
        return true;
    }
    GameObject* object = scenes().find(target.path);
    if (!object) {
        error = "no active object at \"" + target.path + "\"";
        return false;
    }
    if (const std::optional<Vec2> centre = interface_input().screen_center(*object)) {
        top_left = screen().to_top_left(*centre);
        return true;
    }
    const Ref<Camera> camera = cameras().main();
    if (!camera) {
        error = "no main camera to see \"" + target.path + "\" through";
        return false;
    }
    const Vec3 p = camera->world_to_screen_point(object->transform().position());
    top_left = screen().to_top_left(p.xy());
    return true;
}

void FingerScriptPlayer::fail(const FingerAction& action, const std::string& what) {
    std::string line = action.describe() + " at " + std::to_string(action.at) + " s: " + what;
    log::error("finger script: " + line);
    _errors.push_back(std::move(line));
}

void FingerScriptPlayer::continue_busy(PointerInput& input, int number, ScriptFinger& f) {
    Busy& b = f.busy;
    const int64_t frames_in = _frames - b.start_frame;
    if (b.kind == Busy::Kind::Tap) {
        if (frames_in >= TAP_FRAMES) {
            input.release(number, f.position);
            f.down = false;
            b = Busy{};
        }
        return;
    }
    if (b.kind != Busy::Kind::Drag) return;
    if (b.arrived) {
        input.release(number, b.to);
        f.down = false;
        b = Busy{};
        return;
    }
    const double elapsed = static_cast<double>(frames_in) * _step;
    if (elapsed + TIME_TOLERANCE >= b.seconds) {
        f.position = b.to;
        b.arrived = true;
    } else {
        f.position = Vec2::lerp(b.from, b.to, static_cast<float>(elapsed / b.seconds));
    }
    input.move(number, f.position);
}

void FingerScriptPlayer::poll(std::vector<KeyEvent>& events) {
    events.insert(events.end(), _keys.begin(), _keys.end());
    _keys.clear();
}

void FingerScriptPlayer::run(PointerInput& input, const FingerAction& a) {
    if (a.kind == FingerAction::Kind::KeyDown || a.kind == FingerAction::Kind::KeyUp) {
        _keys.push_back({a.key, a.kind == FingerAction::Kind::KeyDown});
        return;
    }
    ScriptFinger& f = finger(a.finger);
    Vec2 p, q;
    std::string error;
    switch (a.kind) {
        case FingerAction::Kind::Tap:
        case FingerAction::Kind::Down:
        case FingerAction::Kind::Drag:
            if (!resolve(a.target, p, error)) return fail(a, error);
            if (a.kind == FingerAction::Kind::Drag && !resolve(a.to, q, error)) return fail(a, error);
            input.press(a.finger, p);
            f.down = true;
            f.position = p;
            if (a.kind == FingerAction::Kind::Tap) f.busy = {Busy::Kind::Tap, _frames, p, p, 0.0, false};
            if (a.kind == FingerAction::Kind::Drag) f.busy = {Busy::Kind::Drag, _frames, p, q, a.seconds, false};
            return;
        case FingerAction::Kind::Move:
            if (!f.down) return;  // its down was skipped (already reported)
            if (!resolve(a.target, p, error)) return fail(a, error);
            f.position = p;
            input.move(a.finger, p);
            return;
        case FingerAction::Kind::Up:
            if (!f.down) return;
            input.release(a.finger, f.position);
            f.down = false;
            return;
        default:
            return;
    }
}

void FingerScriptPlayer::feed(PointerInput& input) {
    if (!_playing) return;
    ++_frames;
    for (size_t i = 0; i < _fingers.size(); ++i) continue_busy(input, static_cast<int>(i), _fingers[i]);
    const double now = time();
    while (_next < _script.actions.size()) {
        const FingerAction& a = _script.actions[_next];
        if (a.at > now + TIME_TOLERANCE) break;
        // Keep the script's order: a later action waits behind one whose finger is still tapping.
        const bool key = a.kind == FingerAction::Kind::KeyDown || a.kind == FingerAction::Kind::KeyUp;
        if (!key && finger(a.finger).busy.kind != Busy::Kind::None) break;
        run(input, a);
        ++_next;
    }
}

}  // namespace engine
