#pragma once
// Plays a finger script into the gesture layer, one frame at a time, exactly as a player's fingers would.
//
// Script time is frames x step (the clock's fixed step unless given): an action falls on the first frame
// whose script time has reached its "at". A tap is a press on its frame and a release two frames later;
// a drag presses at "from", moves in a straight line sampled every frame, arrives at "to" once "seconds"
// have passed and releases on the next frame. An action for a finger still busy with a tap waits until
// the tap's release. Object targets are resolved when their action starts: an interface element stands
// for the centre of its rectangle, any other object for its world position through the main camera.
// An unresolved target is reported in errors() (and logged) and its action skipped.
#include <string>
#include <vector>

#include "engine/input/finger_script.h"
#include "engine/input/key_source.h"
#include "engine/input/pointer_input.h"

namespace engine {

class FingerScriptPlayer final : public PointerSource, public KeySource {
public:
    explicit FingerScriptPlayer(FingerScript script, float step_seconds = 0.0f);
    ~FingerScriptPlayer() override;
    FingerScriptPlayer(const FingerScriptPlayer&) = delete;
    FingerScriptPlayer& operator=(const FingerScriptPlayer&) = delete;

    // Sets the screen from the script and starts feeding the gesture layer and the keys from the next
    // frame on.
    void start();
    // Stops feeding; fingers the script holds down stay down.
    void stop();
    bool playing() const { return _playing; }
    // True once every action has run to its end.
    bool finished() const;
    double time() const { return static_cast<double>(_frames) * _step; }
    const std::vector<std::string>& errors() const { return _errors; }

    void feed(PointerInput& input) override;
    // The script's key presses and releases of the frames fed so far.
    void poll(std::vector<KeyEvent>& events) override;

    // The screen point (pixels from the top-left) a target stands for now; false with `error` when an
    // object target cannot be resolved.
    static bool resolve(const ScriptTarget& target, Vec2& top_left, std::string& error);

private:
    struct Busy {
        enum class Kind { None, Tap, Drag } kind = Kind::None;
        int64_t start_frame = 0;
        Vec2 from, to;
        double seconds = 0.0;
        bool arrived = false;
    };
    struct ScriptFinger {
        bool down = false;
        Vec2 position;
        Busy busy;
    };
    ScriptFinger& finger(int number);
    void continue_busy(PointerInput& input, int number, ScriptFinger& f);
    void run(PointerInput& input, const FingerAction& action);
    void fail(const FingerAction& action, const std::string& what);

    FingerScript _script;
    double _step;
    bool _playing = false;
    int64_t _frames = 0;
    size_t _next = 0;
    std::vector<ScriptFinger> _fingers;
    std::vector<std::string> _errors;
    std::vector<KeyEvent> _keys;
};

}  // namespace engine
