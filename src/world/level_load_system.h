#pragma once
// LevelLoadSystem: picks the level to load from the load command and the player's progress, reads it
// from the world database, prepares the effect pools, rebuilds the level under the level root and
// records what was loaded (runtime record and stored PlayerData).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/transform.h"
#include "framework/ids/slevel_id_list.h"
#include "framework/level/slevel_load_command.h"
#include "world/level_data.h"

namespace Vesper::World {

class RuntimeData;
class WorldAuthoring;

class LevelLoadSystem {
public:
    // Levels per level group.
    static constexpr int LEVEL_GROUP_SIZE = 1;

    // The command the next load follows; nullptr until set. Survives scene reloads.
    static std::shared_ptr<::Vesper::SLevelLoadCommand>& level_load_command();

    // The ordered level list, read once from table "data" and shared.
    static std::shared_ptr<::Vesper::SLevelIdList> level_list();
    // Item PlayerData.level_index of the list, or the last item when the index is outside it; 0 for an
    // empty list.
    static uint32_t get_last_not_completed_level_id();
    static uint32_t get_first_id_in_group_by_index(int32_t level_index, const ::Vesper::SLevelIdList& level_list);
    static uint32_t get_first_id_in_group(uint32_t level_id);
    static void set_player_level_index_to_group_start();
    // The level id the command asks for (a NextLevelGroup command is set first when none is).
    static uint32_t get_level_id_from_command();

    // Reads and builds the commanded level, then calls `on_load_complete`. Synchronous. A level id with no
    // record falls back to the first level of the list (logged).
    static void load_from_command(const std::function<void()>& on_load_complete, bool keep_scene);
    static void load_level_data(uint32_t level_id, const LevelData& level_data, bool keep_scene);
    // The effect pools of the three effect templates of GamePrefabs.
    static void populate_objects();
    static void load_scene(const LevelData& level_data, RuntimeData& runtime, bool keep_scene);
    // Destroys every child of `level` at once.
    static void clear_scene(WorldAuthoring* world, engine::Transform* level);

    // The level record of `level_id` from table "levels"; nullopt, with one error line, when there is
    // none, its JSON is malformed or it goes beyond LevelLimits (checked before it is read into records).
    static std::optional<LevelData> read_level(uint32_t level_id);
};

}  // namespace Vesper::World
