#pragma once
// The template of an animal in the dental chair: its body, the mouth with twelve teeth and their disease
// layers, the garbage in the mouth, the napkin's place, sucker, braces, ultraviolet and x-ray views, the
// pupils and the animations of the treatment.
#include <memory>
#include <string>

#include "engine/scene/game_object.h"

namespace content {

// The patient "<name>Patient" for the animal `name` ("FoxGirl").
std::unique_ptr<engine::GameObject> build_patient(const std::string& name);

}  // namespace content
