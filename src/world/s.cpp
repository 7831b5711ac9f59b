#include "world/s.h"

#include "framework/core/saux.h"
#include "world/game_context.h"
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

bool& S::pretty_print() { return ::Vesper::SAux::pretty_print(); }
bool& S::paused() { return GameContext::current().flags().paused; }
bool& S::region_ready() { return GameContext::current().flags().region_ready; }
bool& S::overlay_visible() { return GameContext::current().flags().overlay_visible; }
bool& S::particles_disabled() { return GameContext::current().flags().particles_disabled; }
uint32_t& S::arg_hash() { return GameContext::current().flags().arg_hash; }
engine::Ref<engine::Transform>& S::scene_transform() { return GameContext::current().flags().scene_transform; }
engine::Ref<engine::Transform>& S::bin_transform() { return GameContext::current().flags().bin_transform; }

void S::reset() { GameContext::current().flags() = RuntimeFlags{}; }

}  // namespace Vesper::World
