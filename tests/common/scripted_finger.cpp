#include "common/scripted_finger.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/finger_script.h"
#include "engine/input/finger_script_player.h"
#include "engine/input/fingers.h"

namespace testing_support {

namespace {

// A tap takes three frames; anything far beyond means the player is stuck.
constexpr int MAX_FRAMES = 30;

}  // namespace

bool ScriptedFinger::tap(const std::string& path) {
    nlohmann::json action{{"at", 0.0}, {"tap", path}};
    return play(nlohmann::json{{"actions", nlohmann::json::array({action})}}.dump());
}

bool ScriptedFinger::tap(engine::Vec2 top_left) {
    nlohmann::json action{{"at", 0.0}, {"tap", {top_left.x, top_left.y}}};
    return play(nlohmann::json{{"actions", nlohmann::json::array({action})}}.dump());
}

bool ScriptedFinger::play(const std::string& script_json) {
    std::string error;
    std::optional<engine::FingerScript> script = engine::FingerScript::parse(script_json, error);
    if (!script) {
        ADD_FAILURE() << error;
        return false;
    }
    engine::FingerScriptPlayer player(std::move(*script));
    engine::fingers().add_source(player);
    player.start();
    for (int frame = 0; frame < MAX_FRAMES && !player.finished(); ++frame) _step();
    engine::fingers().remove_source(player);
    const bool ok = player.finished() && player.errors().empty();
    if (!ok) ADD_FAILURE() << script_json << ": " << (player.errors().empty() ? "never finished" : player.errors()[0]);
    return ok;
}

}  // namespace testing_support
