#include "app/headless/tutorial_log.h"

#include <nlohmann/json.hpp>

#include "dental/tool_tutorial.h"
#include "dental/treatment.h"
#include "world/s.h"
#include "world/world_authoring.h"

namespace app {

namespace {

ToolTutorial* scene_tutorial() {
    Vesper::World::WorldAuthoring* world = Vesper::World::S::world();
    Treatment* treatment = world ? world->treatment.get() : nullptr;
    return treatment ? treatment->tool_tutorial.get() : nullptr;
}

}  // namespace

void TutorialLog::observe() {
    ToolTutorial* tutorial = scene_tutorial();
    if (tutorial != _tutorial.get()) {
        for (const auto& [tool, count] : _current) _earlier[tool] += count;
        _current.clear();
        _tutorial = tutorial;
    }
    if (tutorial) _current = tutorial->shown_counts();
}

std::map<std::string, int32_t> TutorialLog::totals() const {
    std::map<std::string, int32_t> out = _earlier;
    for (const auto& [tool, count] : _current) out[tool] += count;
    return out;
}

engine::Json TutorialLog::to_json() const {
    engine::Json out = engine::Json::object();
    for (const auto& [tool, count] : totals()) out[tool] = count;
    return out;
}

}  // namespace app
