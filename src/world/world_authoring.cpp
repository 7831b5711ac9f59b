#include "world/world_authoring.h"

#include "dental/game_params.h"
#include "dental/game_prefabs.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/core/ssingleton_asset.h"
#include "presentation/audio/sfx.h"
#include "presentation/tween/stween.h"
#include "world/game_chains.h"
#include "world/game_context.h"
#include "world/level_load_system.h"
#include "world/s.h"
#include "world/world_system.h"

namespace Vesper::World {

int32_t& WorldAuthoring::office_index() { return GameContext::current().office().office_index; }
int32_t& WorldAuthoring::treated_count() { return GameContext::current().office().treated_count; }

void WorldAuthoring::init_scene() {
    // The framework boot comes first: the office choice reads the launch count, which the boot opens the
    // state file for and counts up.
    WorldSystem::init_world();
    // The first three launches always start in the first office.
    if (office_index() < 0) office_index() = S::early_session() ? 0 : engine::random().range(0, 4);
    if (game_params) ::Vesper::SSingletonAsset<GameParams>::set_instance(game_params);
    if (game_prefabs) ::Vesper::SSingletonAsset<GamePrefabs>::set_instance(game_prefabs);
    SFX::init();
    auto& command = LevelLoadSystem::level_load_command();
    if (!command) {
        command = std::make_shared<::Vesper::SLevelLoadCommand>();
        command->source = ::Vesper::LevelLoadSource::NextLevel;
        command->show_main_menu = false;
    }
    // Without a level root there is nowhere to build the level: the scene stays as it is.
    if (!level_transform) {
        engine::log::error("WorldAuthoring on " + game_object().name() + " has no level root; no level is loaded");
        return;
    }
    GameChains::on_game_scene_loaded();
    for (const auto& tween : start_tweens)
        if (STween* t = tween.get()) t->start_tween();
}

void WorldAuthoring::remap(const engine::CloneMap& map) {
    map.remap(level_transform);
    map.remap(play_window);
    map.remap(camera_shaker);
    map.remap(bin_transform);
    map.remap(start_tweens);
    map.remap(walk_line);
    map.remap(office_entry);
    map.remap(hallway);
    map.remap(office);
    map.remap(treatment);
}

void WorldAuthoring::start() { init_scene(); }

}  // namespace Vesper::World
