#pragma once
// Scripts of finger actions, shared by tests, the autoplay bot, bug reports and replays:
//
//   {"screen": [1280, 720], "dpi": 160, "actions": [
//       {"at": 2.0, "tap": TARGET},
//       {"at": 3.0, "down": TARGET, "finger": 0},
//       {"at": 3.1, "move": TARGET, "finger": 0},
//       {"at": 3.5, "up": true, "finger": 0},
//       {"at": 4.0, "drag": {"from": TARGET, "to": TARGET, "seconds": 0.5}, "finger": 0},
//       {"at": 5.0, "key_down": "back"}, {"at": 5.6, "key_up": "back"}]}
//
// "at" is in seconds since the script started; actions are listed in time order. A TARGET is a screen
// point [x, y] in pixels from the top-left corner, or the path of an object from a root of the scene
// ("Root/Child"), which stands for the screen point of the object (see FingerScriptPlayer).
// "screen" and "dpi" are optional (1280x720 at 160 dpi); "finger" defaults to 0. Keys are "back",
// "escape" and "f11"; a key stays held from its key_down to its key_up.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_source.h"
#include "engine/math/vector.h"

namespace engine {

struct ScriptTarget {
    bool is_point = true;
    Vec2 point;        // pixels from the top-left corner
    std::string path;  // when not a point
};

struct FingerAction {
    enum class Kind { Tap, Down, Move, Up, Drag, KeyDown, KeyUp };
    size_t index = 0;  // position in the script's "actions", for messages
    double at = 0.0;
    Kind kind = Kind::Tap;
    int finger = 0;
    ScriptTarget target;   // tap, down, move; the start of a drag
    ScriptTarget to;       // the end of a drag
    double seconds = 0.0;  // length of a drag
    Key key = Key::Back;   // key_down, key_up

    // "actions[3] (drag)": how messages name the action.
    std::string describe() const;
};

struct FingerScript {
    static constexpr int MAX_FINGER = 31;
    // The largest script file read (a tap takes about 40 bytes).
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

    int width = 1280;
    int height = 720;
    float dpi = 160.0f;
    std::vector<FingerAction> actions;

    // A validated plan, or nullopt with `error` naming the action and what is wrong with it.
    static std::optional<FingerScript> parse(std::string_view json_text, std::string& error);
    // The same for a file: only a regular file of at most MAX_FILE_BYTES. A failure is also logged with the
    // file's name.
    static std::optional<FingerScript> load(const std::string& path, std::string& error);
};

const char* to_string(FingerAction::Kind kind);

}  // namespace engine
