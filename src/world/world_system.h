#pragma once
// WorldSystem: the game world's static system. The stored player records are read from the state
// database once, then shared through the registry.
#include <memory>

#include "world/player_data.h"

namespace Vesper::World {

class WorldSystem {
public:
    // The cached PlayerData, read from table "state" on first use (a missing row gives zeros). Always the
    // same instance afterwards. Before the state file is open nothing is read or cached.
    static std::shared_ptr<PlayerData> get_player_data();
    // Writes the cached PlayerData to table "state" and clears its dirty flag. With the state file not
    // open nothing is written, the flag stays set and one error line says so.
    static void save_player_data();
    // The same for PlayerStatsData.
    static std::shared_ptr<PlayerStatsData> get_player_stats();
    static void save_player_stats();
};

}  // namespace Vesper::World
