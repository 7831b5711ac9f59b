#pragma once
// S: the runtime context. Short accessors to the runtime record, the world component and the current
// region, computed on each access, and the game's global flags.
#include <cstdint>
#include <memory>

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/core/saux.h"
#include "world/game_state.h"

namespace Vesper::World {

class RuntimeData;
class WorldAuthoring;
class LevelRegionRuntimeData;
class PlayerStatsData;

class S {
public:
    // Records written to the databases are indented JSON: the framework's own switch.
    static inline bool& pretty_print = ::Vesper::SAux::pretty_print;
    // While set, touch input is ignored; nothing in the game sets it.
    static inline bool paused = false;
    // Set when the current region has finished loading.
    static inline bool region_ready = false;
    // While set, the effect factory creates no effects; nothing in the game sets it.
    static inline bool overlay_visible = false;
    // Reserved; nothing reads it.
    static inline bool particles_disabled = false;
    // Label hash of the timeline's jump-to-argument record; nothing in the game sets it.
    static inline uint32_t arg_hash = 0;
    // The current region's root once it is ready.
    static inline engine::Ref<engine::Transform> scene_transform;
    // Holder of throw-away objects, copied from the world component.
    static inline engine::Ref<engine::Transform> bin_transform;

    // The runtime record, never created here; nullptr when there is none.
    static std::shared_ptr<RuntimeData> r();
    // The record's world component; nullptr without a record.
    static WorldAuthoring* world();
    static std::shared_ptr<PlayerStatsData> stats();
    // The current region; nullptr without a record or regions.
    static LevelRegionRuntimeData* region();
    // During the first three launches (stored session number below 4).
    static bool early_session();
    // Without a record: NotSet, and setting does nothing.
    static GameMode game_mode();
    static void set_game_mode(GameMode mode);

    // Clears the flags, the nodes and arg_hash; pretty_print stays.
    static void reset();
};

}  // namespace Vesper::World
