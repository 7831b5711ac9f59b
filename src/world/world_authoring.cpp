#include "world/world_authoring.h"

#include "dental/game_params.h"
#include "engine/core/random.h"
#include "framework/core/ssingleton_asset.h"
#include "world/s.h"
#include "world/world_system.h"

namespace Vesper::World {

void WorldAuthoring::init_scene() {
    // The first three launches always start in the first office.
    if (office_index < 0) office_index = S::early_session() ? 0 : engine::random().range(0, 4);
    if (game_params) ::Vesper::SSingletonAsset<GameParams>::set_instance(game_params);
    if (game_prefabs) ::Vesper::SSingletonAsset<GamePrefabs>::set_instance(game_prefabs);
    WorldSystem::init_world();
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
