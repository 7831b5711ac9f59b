#include "engine/input/finger_script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/atomic_file.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int MAX_SCREEN_SIDE = 16384;
constexpr double MAX_DPI = 10000.0;
const char* const KIND_KEYS[] = {"tap", "down", "move", "up", "drag", "key_down", "key_up"};

bool read_key(const Json& j, Key& out) {
    static const std::pair<const char*, Key> NAMES[] = {
        {"back", Key::Back}, {"escape", Key::Escape}, {"f11", Key::F11}};
    if (!j.is_string()) return false;
    for (const auto& [name, key] : NAMES)
        if (j.get<std::string>() == name) {
            out = key;
            return true;
        }
    return false;
}

std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool finite_number(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Reads a TARGET; returns an error text (empty on success).
std::string read_target(const Json& j, const FingerScript& script, ScriptTarget& out) {
    if (j.is_string()) {
        out.is_point = false;
        out.path = j.get<std::string>();
        if (out.path.empty()) return "an object path must not be empty";
        return {};
    }
    if (j.is_array() && j.size() == 2 && finite_number(j[0]) && finite_number(j[1])) {
        // Checked as read: a point far outside the screen may not even fit a float.
        const double x = j[0].get<double>();
        const double y = j[1].get<double>();
        if (x < 0.0 || y < 0.0 || x > script.width || y > script.height)
            return "the point [" + number_text(x) + ", " + number_text(y) + "] is outside the " +
                   std::to_string(script.width) + "x" + std::to_string(script.height) + " screen";
        out.is_point = true;
        out.point = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }
    return "a target must be a screen point [x, y] or an object path";
}

std::string read_header(const Json& root, FingerScript& script) {
    for (const auto& [key, value] : root.items())
        if (key != "screen" && key != "dpi" && key != "actions") return "unknown key \"" + key + "\"";
    if (root.contains("screen")) {
        const Json& s = root["screen"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
            s[0].get<long long>() < 1 || s[1].get<long long>() < 1 || s[0].get<long long>() > MAX_SCREEN_SIDE ||
            s[1].get<long long>() > MAX_SCREEN_SIDE)
            return "\"screen\" must be [width, height] in whole pixels from 1 to " + std::to_string(MAX_SCREEN_SIDE);
        script.width = s[0].get<int>();
        script.height = s[1].get<int>();
    }
    if (root.contains("dpi")) {
        const Json& d = root["dpi"];
        if (!finite_number(d) || d.get<double>() <= 0.0 || d.get<double>() > MAX_DPI)
            return "\"dpi\" must be a positive number up to " + number_text(MAX_DPI);
        script.dpi = static_cast<float>(d.get<double>());
    }
    if (!root.contains("actions") || !root["actions"].is_array()) return "\"actions\" must be a list of actions";
    return {};
}

// Finds which kind of action `j` is; returns an error text.
std::string read_kind(const Json& j, FingerAction& a) {
    if (!j.is_object()) return "an action must be an object";
    int kinds = 0;
    for (const auto& [key, value] : j.items())
        for (size_t k = 0; k < std::size(KIND_KEYS); ++k)
            if (key == KIND_KEYS[k]) {
                ++kinds;
                a.kind = static_cast<FingerAction::Kind>(k);
            }
    if (kinds != 1)
        return "needs exactly one of \"tap\", \"down\", \"move\", \"up\", \"drag\", \"key_down\", \"key_up\"";
    return {};
}

// Reads the fields of an action of known kind (not its place in the sequence); returns an error text.
std::string read_action(const Json& j, const FingerScript& script, FingerAction& a) {
    for (const auto& [key, value] : j.items())
        if (key != "at" && key != "finger" && key != KIND_KEYS[static_cast<int>(a.kind)])
            return "unknown key \"" + key + "\"";
    if (!j.contains("at") || !finite_number(j["at"]) || j["at"].get<double>() < 0.0)
        return "\"at\" must be a number of seconds, at least 0";
    a.at = j["at"].get<double>();
    if (j.contains("finger")) {
        const Json& f = j["finger"];
        if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > FingerScript::MAX_FINGER)
            return "\"finger\" must be a whole number from 0 to " + std::to_string(FingerScript::MAX_FINGER);
        a.finger = f.get<int>();
    }
    const Json& body = j[KIND_KEYS[static_cast<int>(a.kind)]];
    switch (a.kind) {
        case FingerAction::Kind::Tap:
        case FingerAction::Kind::Down:
        case FingerAction::Kind::Move:
            return read_target(body, script, a.target);
        case FingerAction::Kind::Up:
            if (!body.is_boolean() || !body.get<bool>()) return "\"up\" must be true";
            return {};
        case FingerAction::Kind::KeyDown:
        case FingerAction::Kind::KeyUp:
            if (!read_key(body, a.key)) return "a key must be \"back\", \"escape\" or \"f11\"";
            return {};
        case FingerAction::Kind::Drag: {
            if (!body.is_object()) return "\"drag\" must be {\"from\": TARGET, \"to\": TARGET, \"seconds\": S}";
            for (const auto& [key, value] : body.items())
                if (key != "from" && key != "to" && key != "seconds") return "unknown key \"" + key + "\" in \"drag\"";
            if (!body.contains("from")) return "\"drag\" needs \"from\"";
            if (!body.contains("to")) return "\"drag\" needs \"to\"";
            if (std::string e = read_target(body["from"], script, a.target); !e.empty()) return "\"from\": " + e;
            if (std::string e = read_target(body["to"], script, a.to); !e.empty()) return "\"to\": " + e;
            if (!body.contains("seconds") || !finite_number(body["seconds"]) || body["seconds"].get<double>() <= 0.0)
                return "\"seconds\" of a drag must be a positive number";
            a.seconds = body["seconds"].get<double>();
            return {};
        }
    }
    return {};
}

// What each script finger is doing while the actions are checked in order.
struct FingerUse {
    bool down = false;
    size_t down_since = 0;   // the action that put it down
    double busy_until = -1;  // end of a drag
    size_t busy_with = 0;
};

std::string check_sequence(const FingerAction& a, std::map<int, FingerUse>& fingers) {
    if (a.kind == FingerAction::Kind::KeyDown || a.kind == FingerAction::Kind::KeyUp) return {};
    FingerUse& use = fingers[a.finger];
    const std::string finger = "finger " + std::to_string(a.finger);
    if (a.at < use.busy_until)
        return "starts at " + number_text(a.at) + ", before the drag of actions[" + std::to_string(use.busy_with) +
               "] ends at " + number_text(use.busy_until);
    switch (a.kind) {
        case FingerAction::Kind::Tap:
        case FingerAction::Kind::Drag:
        case FingerAction::Kind::Down:
            if (use.down) return finger + " is already down (since actions[" + std::to_string(use.down_since) + "])";
            if (a.kind == FingerAction::Kind::Down) {
                use.down = true;
                use.down_since = a.index;
            }
            if (a.kind == FingerAction::Kind::Drag) {
                use.busy_until = a.at + a.seconds;
                use.busy_with = a.index;
            }
            return {};
        case FingerAction::Kind::Move:
        case FingerAction::Kind::Up:
            if (!use.down) return finger + " is not down";
            if (a.kind == FingerAction::Kind::Up) use.down = false;
            return {};
        default:
            return {};
    }
    return {};
}

}  // namespace

const char* to_string(FingerAction::Kind kind) { return KIND_KEYS[static_cast<int>(kind)]; }

std::string FingerAction::describe() const {
    return "actions[" + std::to_string(index) + "] (" + to_string(kind) + ")";
}

std::optional<FingerScript> FingerScript::parse(std::string_view text, std::string& error) {
    std::optional<Json> parsed = parse_json(text, error);
    if (!parsed) {
        error = "not JSON: " + error;
        return std::nullopt;
    }
    Json& root = *parsed;
    if (!root.is_object()) {
        error = "a finger script must be a JSON object";
        return std::nullopt;
    }
    FingerScript script;
    if (error = read_header(root, script); !error.empty()) return std::nullopt;

    std::map<int, FingerUse> fingers;
    const Json& actions = root["actions"];
    for (size_t i = 0; i < actions.size(); ++i) {
        FingerAction a;
        a.index = i;
        if (std::string e = read_kind(actions[i], a); !e.empty()) {
            error = "actions[" + std::to_string(i) + "]: " + e;
            return std::nullopt;
        }
        if (std::string e = read_action(actions[i], script, a); !e.empty()) {
            error = a.describe() + ": " + e;
            return std::nullopt;
        }
        if (!script.actions.empty() && a.at < script.actions.back().at) {
            error = a.describe() + ": \"at\" " + number_text(a.at) + " is earlier than the action before it (" +
                    number_text(script.actions.back().at) + ")";
            return std::nullopt;
        }
        if (std::string e = check_sequence(a, fingers); !e.empty()) {
            error = a.describe() + ": " + e;
            return std::nullopt;
        }
        script.actions.push_back(std::move(a));
    }
    return script;
}

std::optional<FingerScript> FingerScript::load(const std::string& path, std::string& error) {
    std::string text;
    if (!read_whole_file(path, text, error, MAX_FILE_BYTES)) {
        log::error("finger script " + path + ": " + error);
        return std::nullopt;
    }
    auto script = parse(text, error);
    if (!script) log::error("finger script " + path + ": " + error);
    return script;
}

}  // namespace engine
