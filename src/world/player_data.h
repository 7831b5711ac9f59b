#pragma once
// The player's stored records, kept in table "state" of the state database under their ids.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "framework/ids/xxhash.h"

namespace Vesper::World {

inline void drop_if_negative(const char* name, int32_t& value, std::vector<std::string>& refused) {
    if (value >= 0) return;
    value = 0;
    refused.emplace_back(name);
}

// Where the player is and how often the app was started. A missing record reads as all zeros.
class PlayerData {
public:
    static constexpr uint32_t ID = 1490509291u;

    int32_t level_index = 0;
    uint32_t last_loaded_level_id = 0;
    // Count of app launches; the framework boot adds one per process.
    int32_t session_number = 0;
    // Changed since the last save; not stored.
    bool dirty = false;

    static constexpr auto fields() {
        return std::tuple{engine::field("level_index", &PlayerData::level_index),
                          engine::field("last_loaded_level_id", &PlayerData::last_loaded_level_id),
                          engine::field("session_number", &PlayerData::session_number)};
    }

    void check() {}
    // An index or a count below 0 is out of range: set to 0 and named in `refused`.
    void drop_negative(std::vector<std::string>& refused) {
        drop_if_negative("level_index", level_index, refused);
        drop_if_negative("session_number", session_number, refused);
    }
    // Sets the stored fields to 0.
    void reset() {
        level_index = 0;
        last_loaded_level_id = 0;
        session_number = 0;
    }
};

class PlayerStatsData {
public:
    static constexpr uint32_t ID = XXHash::of("PlayerStatsData");

    int32_t highest_score = 0;
    int32_t levels_completed = 0;

    static constexpr auto fields() {
        return std::tuple{engine::field("highest_score", &PlayerStatsData::highest_score),
                          engine::field("levels_completed", &PlayerStatsData::levels_completed)};
    }

    void drop_negative(std::vector<std::string>& refused) {
        drop_if_negative("highest_score", highest_score, refused);
        drop_if_negative("levels_completed", levels_completed, refused);
    }

    void reset() {
        highest_score = 0;
        levels_completed = 0;
    }
};

}  // namespace Vesper::World
