#include "world/s.h"

#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace Vesper::World {

std::shared_ptr<RuntimeData> S::r() { return WorldSystem::runtime(); }

WorldAuthoring* S::world() {
    const std::shared_ptr<RuntimeData> runtime = r();
    return runtime ? runtime->world.get() : nullptr;
}

std::shared_ptr<PlayerStatsData> S::stats() { return WorldSystem::get_player_stats(); }

LevelRegionRuntimeData* S::region() {
    const std::shared_ptr<RuntimeData> runtime = r();
    return runtime && runtime->regions ? runtime->regions->current() : nullptr;
}

bool S::early_session() { return WorldSystem::get_player_data()->session_number < 4; }

GameMode S::game_mode() {
    const std::shared_ptr<RuntimeData> runtime = r();
    return runtime ? runtime->game_mode : GameMode::NotSet;
}

void S::set_game_mode(GameMode mode) {
    if (const std::shared_ptr<RuntimeData> runtime = r()) runtime->game_mode = mode;
}

void S::reset() {
    paused = false;
    region_ready = false;
    overlay_visible = false;
    particles_disabled = false;
    scene_transform = nullptr;
    bin_transform = nullptr;
    arg_hash = 0;
}

}  // namespace Vesper::World
