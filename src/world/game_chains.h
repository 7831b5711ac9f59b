#pragma once
// GameChains: the level-load chain every boot of the game scene runs (clear, load the level, prepare
// camera and interface, open the first region), scene reloads, the next-level step, pause and resume.
#include <cstdint>
#include <memory>

#include "engine/math/vector.h"
#include "framework/ids/xxhash.h"

namespace Vesper::World {

class RuntimeData;
class LevelRegionRuntimeData;

class GameChains {
public:
    // Registry id of the running level-load chain.
    static constexpr uint32_t LEVEL_LOAD_CHAIN_ID = ::Vesper::XXHash::of("LEVEL_LOAD_CHAIN_ID");
    static constexpr const char* LEVEL_DATA_LOADED = "level_data_loaded";

    static void on_game_scene_loaded() { level_load_chain_go(); }
    // Clears the world and runs the chain; the load is synchronous, so the level is live on return.
    static void level_load_chain_go();
    // Makes the current region live: its "Tweenable" node, timelines and touches on, music.
    static void on_region_loaded();
    // Stops every tween, clears the world and loads the active scene again.
    static void hard_reload_level_scene();
    static void next_level_go();
    // Time scale 0 and the music paused; nothing when already paused.
    static void pause_game();
    // Time scale 1 and the music resumed; only when paused.
    static void resume_game();

    static void set_global_vars(const std::shared_ptr<RuntimeData>&, LevelRegionRuntimeData*) {}
    static void on_level_load_chain_start() {}
    static void on_level_load_chain_complete() {}
};

// The game's pooled visual effects.
class EffectSystem {
public:
    static void show_confetti_at(engine::Vec3 point);
    // Big confetti at the play window's confetti position plus `offset`.
    static void show_big_confetti(engine::Vec3 offset);
    // Tartar splinters, limited by the general limiter.
    static void stone_splinters(engine::Vec3 point);
    static void clear() {}
};

}  // namespace Vesper::World
