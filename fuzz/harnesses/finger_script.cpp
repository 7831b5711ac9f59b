// Finger scripts on any bytes, as the headless game reads one from a file: a refusal names what is wrong;
// an accepted script keeps the promises the player relies on (actions in time order, fingers in range,
// screen points on the screen, drags of positive length).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/finger_script.h"
#include "support/fuzz_support.h"

namespace {

void check_target(const engine::ScriptTarget& target, const engine::FingerScript& script) {
    if (!target.is_point) {
        if (target.path.empty()) fuzz_support::fail("an empty object path");
        return;
    }
    if (!(target.point.x >= 0.0f && target.point.y >= 0.0f && target.point.x <= static_cast<float>(script.width) &&
          target.point.y <= static_cast<float>(script.height)))
        fuzz_support::fail("a point off the screen");
}

void check(const engine::FingerScript& script) {
    if (script.width < 1 || script.height < 1 || !(script.dpi > 0.0f)) fuzz_support::fail("a screen without size");
    double last = 0.0;
    for (const engine::FingerAction& a : script.actions) {
        if (!(a.at >= last)) fuzz_support::fail("actions out of time order");
        last = a.at;
        if (a.finger < 0 || a.finger > engine::FingerScript::MAX_FINGER) fuzz_support::fail("a finger out of range");
        if (a.kind == engine::FingerAction::Kind::Up) continue;
        check_target(a.target, script);
        if (a.kind == engine::FingerAction::Kind::Drag) {
            check_target(a.to, script);
            if (!(a.seconds > 0.0)) fuzz_support::fail("a drag without length");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz_support::silence_logs(), true);
    (void)quiet;
    std::string error;
    const auto script = engine::FingerScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (script)
        check(*script);
    else if (error.empty())
        fuzz_support::fail("a refused script without a reason");
    return 0;
}
