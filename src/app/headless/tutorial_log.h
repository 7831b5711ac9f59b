#pragma once
// TutorialLog: how often the pointing finger was shown in a run, per tool, watched from outside the game
// after every frame. Every scene load has a fresh tutorial; the log adds up what each one showed.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/record.h"
#include "engine/scene/handle.h"

class ToolTutorial;

namespace app {

class TutorialLog {
public:
    // Looks at the scene's tutorial after a frame.
    void observe();

    // Showings per tool name over the whole run.
    std::map<std::string, int32_t> totals() const;
    // The report's "tutorial": the showings per tool name.
    engine::Json to_json() const;

private:
    engine::Ref<ToolTutorial> _tutorial;
    // Counts of the tutorials of earlier scene loads, and the last seen counts of the current one.
    std::map<std::string, int32_t> _earlier;
    std::map<std::string, int32_t> _current;
};

}  // namespace app
