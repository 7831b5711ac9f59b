#pragma once
// LevelStatsData: per-level statistics record of the framework; the game neither stores nor reads it.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/record.h"

namespace Vesper::World {

class LevelStatsData {
public:
    static constexpr uint32_t ID = 2040130054u;

    int32_t units_killed = 0;
    int32_t hostages_lost = 0;
    int32_t shots_made = 0;
    int32_t highscore = 0;
    int32_t starts = 0;
    int32_t completes = 0;
    int32_t wins = 0;
    int32_t near_misses = 0;
    int32_t likes = 0;
    std::vector<int32_t> trophies;
    std::vector<int32_t> goals_completed;

    bool has_been_completed() const { return highscore > 0; }

    static constexpr auto fields() {
        using L = LevelStatsData;
        return std::tuple{engine::field("units_killed", &L::units_killed),
                          engine::field("hostages_lost", &L::hostages_lost),
                          engine::field("shots_made", &L::shots_made),
                          engine::field("highscore", &L::highscore),
                          engine::field("starts", &L::starts),
                          engine::field("completes", &L::completes),
                          engine::field("wins", &L::wins),
                          engine::field("near_misses", &L::near_misses),
                          engine::field("likes", &L::likes),
                          engine::field("trophies", &L::trophies),
                          engine::field("goals_completed", &L::goals_completed)};
    }
};

}  // namespace Vesper::World
