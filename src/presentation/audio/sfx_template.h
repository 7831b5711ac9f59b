#pragma once
// The sound object's template: an "SFX" object whose SFXComponent has its clips filled from the package's
// sound slots (resources/Sounds/slots.json: slot name to clip name, or to a list of clip names) and its
// audio sources on child objects: EFFECT_SOURCE_COUNT effect sources, a looping music source, a looping
// tool source, and the interface and swoosh sources.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"

inline constexpr std::string_view SFX_TEMPLATE_PATH = "Prefabs/SFX";
inline constexpr std::string_view SFX_SLOTS_PATH = "Sounds/slots";
inline constexpr int EFFECT_SOURCE_COUNT = 6;

// Builds the template from the packaged slots; clips come from the installed clip loader. A missing or
// malformed slots file, an unknown slot and a clip the loader lacks are each logged once by name, and
// leave their slots empty.
std::unique_ptr<engine::GameObject> build_sfx_template();
// The same from slots text in memory; `source` names it in log lines.
std::unique_ptr<engine::GameObject> build_sfx_template(const std::string& slots_json, const std::string& source);
// Registers build_sfx_template under SFX_TEMPLATE_PATH with the packaged resources.
void register_sfx_template();
