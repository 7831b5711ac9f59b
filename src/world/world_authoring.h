#pragma once
// WorldAuthoring: the game scene's world component. It holds what the game flow needs from the scene
// and boots the scene (init_scene) when it starts.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/clone_map.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/core/singleton.h"

class PlayWindow;
class CameraShaker;
class STween;
class Hallway;
class DentalOffice;
class Treatment;
struct GameParams;
struct GamePrefabs;

namespace Vesper::World {

class WorldAuthoring : public ::Vesper::SSingleton<WorldAuthoring> {
public:
    // Not read at run time.
    uint32_t level_id = 0;
    bool skip_main_menu = false;
    // Root under which the level's regions are built.
    engine::Ref<engine::Transform> level_transform;
    // Root of the game's interface.
    engine::Ref<PlayWindow> play_window;
    // Not read at run time.
    engine::Ref<CameraShaker> camera_shaker;
    // Holder of throw-away objects; its children are destroyed when the world is cleared.
    engine::Ref<engine::Transform> bin_transform;
    // Tuning values and template catalogue, published as their singletons at every boot.
    std::shared_ptr<GameParams> game_params;
    std::shared_ptr<GamePrefabs> game_prefabs;
    // Started in list order at the end of every boot.
    std::vector<engine::Ref<STween>> start_tweens;
    // Its world y is the line the chosen patient walks to in the hallway.
    engine::Ref<engine::Transform> walk_line;
    // World position of the office door.
    engine::Ref<engine::Transform> office_entry;
    // Set at run time by the level's preparation (the office replaced for every patient); not serialized.
    engine::Ref<Hallway> hallway;
    engine::Ref<DentalOffice> office;
    // The scene's treatment of the patient in the chair.
    engine::Ref<Treatment> treatment;

    // Index into the office designs for the next patient; -1 until chosen. Kept in the game context, so
    // it survives scene reloads.
    static int32_t& office_index();
    // Patients whose treatment was prepared with this game context.
    static int32_t& treated_count();

    // Boots the scene: office choice, tuning assets, world and audio init, the level-load chain, the
    // start tweens.
    void init_scene();

    void remap(const engine::CloneMap& map) override;

protected:
    void start() override;
};

}  // namespace Vesper::World
