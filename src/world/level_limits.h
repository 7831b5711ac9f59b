#pragma once
// Bounds on a stored level, checked before it is built, so that no level can take the game's memory or
// its frames. They are generous for real content (the packaged level is 9 KB with one region, three
// objects and a timeline of six records; a stored timeline record takes about 350 bytes, an object about
// 400, so a level at the count limits still fits the byte limit); a level beyond any of them is refused
// whole.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/record.h"

namespace Vesper::World {

struct LevelLimits {
    // The level record's JSON text, as stored.
    static constexpr std::size_t MAX_RECORD_BYTES = 2u << 20;
    static constexpr std::size_t MAX_REGIONS = 64;
    // Blocks, tween events, camera views and timelines of all regions together.
    static constexpr std::size_t MAX_OBJECTS = 2048;
    static constexpr std::size_t MAX_TIMELINE_RECORDS = 2048;

    // One line stating the limits, for help texts.
    static std::string describe();
};

// Every limit the level record `level` goes beyond, each as "where: what" ("regions[0].timelines[2]: 5000
// timeline records, more than 2048"); empty when it is within them. Counts only arrays; the shape of
// their entries is the reader's business.
std::vector<std::string> level_limit_problems(const engine::Json& level);

}  // namespace Vesper::World
