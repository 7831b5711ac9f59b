#pragma once
// WorldSystem: the game world's static system. The stored player records are read from the state
// database once, then shared through the registry.
#include <memory>
#include <string>

#include "framework/level/slevel_load_command.h"
#include "world/player_data.h"

namespace Vesper::World {

class RuntimeData;

class WorldSystem {
public:
    // Target frame rate 60, the world's registrations with the framework, and the framework boot (which
    // runs once per process).
    static void init_world();
    // A new runtime record for the scene's WorldAuthoring (nullptr when the scene has none); also copies
    // the world's bin node to S::bin_transform. Not registered.
    static std::shared_ptr<RuntimeData> create_runtime();
    // The registered record while its level node exists; otherwise, with `create`, a new one registered
    // under RuntimeData::ID (nullptr when the scene has no world), else nullptr.
    static std::shared_ptr<RuntimeData> get_runtime(bool create);
    static std::shared_ptr<RuntimeData> runtime() { return get_runtime(false); }
    // Tears the world down: marks the record destroyed, empties the tween events and the bin, clears the
    // systems, the pools and S, and unregisters the record.
    static void clear_world();
    // Reloads the level in the current scene with `load_command`: tweens stopped, world cleared, boot again.
    static void load_level(std::shared_ptr<::Vesper::SLevelLoadCommand> load_command);
    // A toggle between the game chains' pause and resume.
    static void pause_game();
    static void resume_game();

    // The cached PlayerData, read from table "state" on first use (a missing row gives zeros). Always the
    // same instance afterwards. Before the state file is open nothing is read or cached.
    static std::shared_ptr<PlayerData> get_player_data();
    // Writes the cached PlayerData to table "state" and clears its dirty flag. With the state file not
    // open nothing is written, the flag stays set and one error line says so.
    static void save_player_data();
    // The same for PlayerStatsData.
    static std::shared_ptr<PlayerStatsData> get_player_stats();
    static void save_player_stats();

    // "World_1".
    static std::string get_world_name();
    // "Level_<PlayerData.level_index>".
    static std::string get_level_id_string();
};

}  // namespace Vesper::World
