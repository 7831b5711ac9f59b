#pragma once
// The game's end state as the headless report gives it, in the report's key order, every number rounded
// to 4 decimals: game state, gates, waiting animals, the main camera, the stored player records and
// preferences, the music playing, the paths of the interface objects that show and the count of error lines.
#include "engine/core/record.h"

namespace app {

engine::Json game_report();

}  // namespace app
