#pragma once
// AutoplayBot: plays the game headless with one finger, as a child would. Every frame, just before the
// gesture layer raises its events, it looks at the screen (game_view.h: the state, the highlighted tool,
// its teeth, the bowl, the garbage and its plate, the waiting animals) and moves its finger: it accepts
// the consent dialog, taps the waiting animal whose template it has treated least, puts the finger down
// on the tool the treatment asks for and drags it where that tool works, and lifts it. It never calls the
// game: the game sees only a finger.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/input/pointer_input.h"
#include "engine/math/vector.h"

class Treatment;

namespace app {

class PatientLog;

namespace autoplay {

class AutoplayBot final : public engine::PointerSource {
public:
    // A patient not finished after this much game time is given up with the home button.
    static constexpr double GIVE_UP_SECONDS = 600.0;
    // How far the tool's working point moves in one frame at most, in world units.
    static constexpr float MAX_TOOL_STEP = 0.12f;
    // Within this distance of its target the tool scrubs back and forth (a brush cleans only moving).
    static constexpr float SCRUB_RADIUS = 0.1f;
    static constexpr float SCRUB_STEP = 0.05f;
    // The scalpel's strokes up and down across its marker.
    static constexpr float STROKE_STEP = 0.1f;

    // `log` says how long the current patient has taken; it must outlive the bot.
    explicit AutoplayBot(const PatientLog& log);

    void feed(engine::PointerInput& input) override;
    // A paused bot lifts its finger and leaves the game alone until it is resumed.
    void set_paused(bool paused) { _paused = paused; }

    // How many patients of each template (clean name, such as "FoxBoy") the bot has sent to the surgery.
    const std::map<std::string, int>& taps() const { return _taps; }

private:
    void press(engine::PointerInput& input, engine::Vec2 at);
    void move(engine::PointerInput& input, engine::Vec2 to);
    void release(engine::PointerInput& input);
    // Presses now and lifts on the next frame without moving.
    void tap(engine::PointerInput& input, engine::Vec2 at);

    void play_hallway(engine::PointerInput& input);
    void pick_tool(engine::PointerInput& input, const Treatment& treatment);
    void drag_tool(engine::PointerInput& input, const Treatment& treatment);
    bool give_up(engine::PointerInput& input);

    const PatientLog& _log;
    bool _paused = false;
    bool _down = false;
    bool _lift_next_frame = false;
    engine::Vec2 _finger;
    int64_t _frame = 0;
    // Frames to wait before the next hallway decision (lets a swipe's glide settle).
    int _hallway_wait = 0;
    int _swipe_frames = 0;
    int _hold_frames = 0;
    float _swipe_step = 0.0f;
    // How far the hallway carried the chosen animal per pixel of the last swipe (its glide included), and
    // where that swipe found the animal: the next swipe is sized by it, so it neither falls short nor
    // overshoots on any screen width.
    float _swipe_gain = 1.0f;
    std::optional<float> _swipe_from;
    float _swipe_length = 0.0f;
    // Frames to wait before the next press on a tool (after one that picked nothing).
    int _pick_wait = 0;
    // Points of the x-ray's sweep reached so far.
    int _sweep_step = 0;
    // The animal of the last tap in the hallway, counted once its walk begins.
    std::string _tapped;
    std::optional<double> _given_up_at;
    std::map<std::string, int> _taps;
};

}  // namespace autoplay
}  // namespace app
