#include "world/world_system.h"

#include <string>

#include "engine/core/log.h"
#include "framework/boot/vesper.h"
#include "framework/data/sdata_system.h"
#include "framework/registry/sfog.h"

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
    record = SDataSystem::get_data<T>(db, STATE_TABLE, T::ID);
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

}  // namespace

std::shared_ptr<PlayerData> WorldSystem::get_player_data() { return cached<PlayerData>(); }

void WorldSystem::save_player_data() {
    const std::shared_ptr<PlayerData> player = get_player_data();
    if (save(*player)) player->dirty = false;
}

std::shared_ptr<PlayerStatsData> WorldSystem::get_player_stats() { return cached<PlayerStatsData>(); }

void WorldSystem::save_player_stats() { save(*get_player_stats()); }

}  // namespace Vesper::World
