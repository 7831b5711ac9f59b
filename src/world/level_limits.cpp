#include "world/level_limits.h"

#include <nlohmann/json.hpp>

namespace Vesper::World {
namespace {

using engine::Json;

constexpr const char* OBJECT_LISTS[] = {"other", "tweenEvents", "cameraViews", "timelines"};

// The member `key` of `object` when it is an array, else nullptr.
const Json* array_member(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return nullptr;
    const Json& member = object.at(key);
    return member.is_array() ? &member : nullptr;
}

std::size_t array_size(const Json& object, const char* key) {
    const Json* array = array_member(object, key);
    return array ? array->size() : 0;
}

std::string more_than(std::size_t count, const char* what, std::size_t limit) {
    return std::to_string(count) + " " + what + ", more than " + std::to_string(limit);
}

}  // namespace

std::string LevelLimits::describe() {
    return "a level record is at most " + std::to_string(MAX_RECORD_BYTES) + " bytes, with at most " +
           std::to_string(MAX_REGIONS) + " regions, " + std::to_string(MAX_OBJECTS) +
           " objects (blocks, tween events, camera views, timelines) and " + std::to_string(MAX_TIMELINE_RECORDS) +
           " records per timeline";
}

std::vector<std::string> level_limit_problems(const Json& level) {
    const Json* regions = array_member(level, "regions");
    if (!regions) return {};
    if (regions->size() > LevelLimits::MAX_REGIONS)
        return {"regions: " + more_than(regions->size(), "regions", LevelLimits::MAX_REGIONS)};

    std::size_t objects = 0;
    for (const Json& region : *regions)
        for (const char* list : OBJECT_LISTS) objects += array_size(region, list);
    if (objects > LevelLimits::MAX_OBJECTS)
        return {"regions: " + more_than(objects, "objects", LevelLimits::MAX_OBJECTS)};

    std::vector<std::string> problems;
    for (std::size_t r = 0; r < regions->size(); ++r) {
        const Json* timelines = array_member((*regions)[r], "timelines");
        if (!timelines) continue;
        for (std::size_t t = 0; t < timelines->size(); ++t) {
            const Json& entry = (*timelines)[t];
            if (!entry.is_object() || !entry.contains("timeline")) continue;
            const std::size_t records = array_size(entry.at("timeline"), "records");
            if (records > LevelLimits::MAX_TIMELINE_RECORDS)
                problems.push_back("regions[" + std::to_string(r) + "].timelines[" + std::to_string(t) +
                                   "]: " + more_than(records, "timeline records", LevelLimits::MAX_TIMELINE_RECORDS));
        }
    }
    return problems;
}

}  // namespace Vesper::World
