#pragma once
// RuntimeData: the per-level record the game-flow systems share through the registry. Rebuilt at every
// level load; valid while its level node exists and it is not destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "world/game_state.h"
#include "world/level_regions.h"

class WaitingPatient;

namespace Vesper::World {

class WorldAuthoring;

class RuntimeData {
public:
    // Registry id (a fixed number).
    static constexpr uint32_t ID = 1782259201u;

    engine::Ref<WorldAuthoring> world;
    // The world's level root; while it exists the record is valid.
    engine::Ref<engine::Transform> level;
    uint32_t level_id = 0;
    int32_t level_index = 0;
    // Built by the level deserializer; nullptr before.
    std::shared_ptr<LevelRegions> regions;
    bool paused = false;
    // Stops the timelines; nothing in the game sets it.
    bool level_completed = false;
    // Loaded and running: timelines tick only while it is set.
    bool level_started = false;
    // The world was cleared: pending load steps and timelines stop.
    bool destroyed = false;
    GameMode game_mode = GameMode::NotSet;
    // The animals waiting in the hallway, in placement order.
    std::vector<engine::Ref<WaitingPatient>> game_characters;
    GameState state = GameState::HallwayStartTransition;
    // The "Tweenable" node under the current region, made when the region is ready.
    engine::Ref<engine::Transform> tweenable;

    bool level_live() const { return level_started && !level_completed && !destroyed; }
    void reset_data() {
        paused = false;
        level_completed = false;
        level_started = false;
    }
};

// Reserved; nothing uses it.
class PlayerRuntimeData {};

}  // namespace Vesper::World
