#pragma once
// The game's end state as the headless report gives it, in the report's key order, every number rounded
// to 4 decimals: the screen's size, game state, the dialog shown, the interface's language, gates, waiting
// animals, the main camera, the stored player records and preferences, the music playing, the paths of the
// interface objects that show and the controls among them (see interface_controls.h), the count of error
// lines and every patient of the run.
#include "engine/core/record.h"

namespace app {

class PatientLog;

engine::Json game_report(const PatientLog& patients);

}  // namespace app
