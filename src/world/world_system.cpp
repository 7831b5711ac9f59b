#include "world/world_system.h"

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/boot/vesper.h"
#include "framework/data/sdata_system.h"
#include "framework/pools/sobject_pool.h"
#include "framework/registry/sfog.h"
#include "presentation/tween/stween_system.h"
#include "world/game_chains.h"
#include "world/level_load_system.h"
#include "world/player_record_store.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/systems.h"
#include "world/world_authoring.h"
#include "world/world_registration.h"

namespace Vesper::World {
namespace {

constexpr const char* STATE_TABLE = "state";

// The cached record of type T, loaded on first use; uncached defaults while the state file is closed.
template <class T>
std::shared_ptr<T> cached() {
    std::shared_ptr<T> record;
    SFog::query(record);
    if (record) return record;
    SDB& db = ::Vesper::Vesper::state_db();
    if (!db.is_connected()) {
        engine::log::error("Player record " + std::to_string(T::ID) +
                           " read before the state file was opened; not cached");
        return std::make_shared<T>();
    }
    record = read_player_record<T>(db);
    SFog::add(T::ID, record);
    return record;
}

template <class T>
bool save(const T& record) {
    SDB& db = ::Vesper::Vesper::state_db();
    if (!db.is_connected()) {
        engine::log::error("Player record " + std::to_string(T::ID) + " not saved: the state file is not open");
        return false;
    }
    SDataSystem::set_data(db, STATE_TABLE, T::ID, record);
    return true;
}

constexpr int DEFAULT_FRAME_RATE = 60;

// Whether the record still belongs to a live scene: its level node exists. A world authored without a
// level node never had one, so there the world component itself must still exist.
bool still_valid(const RuntimeData& runtime) {
    if (runtime.level.handle()) return static_cast<bool>(runtime.level);
    return static_cast<bool>(runtime.world);
}

}  // namespace

void WorldSystem::init_world() {
    engine::clock().set_target_frame_rate(DEFAULT_FRAME_RATE);
    WorldRegistration::register_with_framework();
    ::Vesper::Vesper::init();
}

std::shared_ptr<RuntimeData> WorldSystem::create_runtime() {
    WorldAuthoring* world = engine::scenes().find_first_object_of_type<WorldAuthoring>();
    if (!world) return nullptr;
    auto runtime = std::make_shared<RuntimeData>();
    runtime->world = world;
    runtime->level = world->level_transform;
    S::bin_transform() = world->bin_transform;
    return runtime;
}

std::shared_ptr<RuntimeData> WorldSystem::get_runtime(bool create) {
    std::shared_ptr<RuntimeData> runtime;
    SFog::query(runtime);
    if (runtime && still_valid(*runtime)) return runtime;
    if (!create) return nullptr;
    runtime = create_runtime();
    // A scene without a world registers nothing, so a stale record from an earlier scene goes too.
    if (runtime)
        SFog::add(RuntimeData::ID, runtime);
    else
        SFog::remove(RuntimeData::ID);
    return runtime;
}

void WorldSystem::clear_world() {
    if (const std::shared_ptr<RuntimeData> current = runtime()) current->destroyed = true;
    SFog::Fog_TMObjectTweenEventJsonData().instances.clear();
    if (engine::Transform* bin = S::bin_transform().get()) {
        // Switching one child off may free another at once (its on_disable): visit those still alive.
        std::vector<engine::Ref<engine::GameObject>> kids;
        for (int i = 0; i < bin->child_count(); ++i) kids.emplace_back(&bin->child(i)->game_object());
        for (const auto& kid : kids)
            if (kid) engine::destroy(kid.get());
    }
    Systems::clear();
    SObjectPool<>::clear_all();
    S::reset();
    SFog::remove(RuntimeData::ID);
}

void WorldSystem::load_level(std::shared_ptr<::Vesper::SLevelLoadCommand> load_command) {
    LevelLoadSystem::level_load_command() = std::move(load_command);
    S::scene_transform() = nullptr;
    STweenSystem::stop_all();
    clear_world();
    if (WorldAuthoring* world = engine::scenes().find_first_object_of_type<WorldAuthoring>()) world->init_scene();
}

void WorldSystem::pause_game() {
    const std::shared_ptr<RuntimeData> current = runtime();
    if (!current) return;
    if (current->paused)
        GameChains::resume_game();
    else
        GameChains::pause_game();
}

void WorldSystem::resume_game() {
    const std::shared_ptr<RuntimeData> current = runtime();
    if (current && current->paused) GameChains::resume_game();
}

std::string WorldSystem::get_world_name() { return "World_1"; }

std::string WorldSystem::get_level_id_string() { return "Level_" + std::to_string(get_player_data()->level_index); }

std::shared_ptr<PlayerData> WorldSystem::get_player_data() { return cached<PlayerData>(); }

void WorldSystem::save_player_data() {
    const std::shared_ptr<PlayerData> player = get_player_data();
    if (save(*player)) player->dirty = false;
}

std::shared_ptr<PlayerStatsData> WorldSystem::get_player_stats() { return cached<PlayerStatsData>(); }

void WorldSystem::save_player_stats() { save(*get_player_stats()); }

}  // namespace Vesper::World
