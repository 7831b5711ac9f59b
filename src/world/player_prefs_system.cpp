#include "world/player_prefs_system.h"

#include <string>

#include "engine/core/log.h"
#include "framework/boot/vesper.h"
#include "framework/data/sdata_system.h"
#include "framework/registry/sfog.h"
#include "world/player_record_store.h"

namespace Vesper::World {
namespace {
constexpr const char* STATE_TABLE = "state";
}  // namespace

std::shared_ptr<PlayerPrefs> PlayerPrefsSystem::get_prefs() {
    std::shared_ptr<PlayerPrefs> prefs;
    ::Vesper::SFog::query(prefs);
    if (prefs) return prefs;
    ::Vesper::SDB& db = ::Vesper::Vesper::state_db();
    if (!db.is_connected()) {
        engine::log::error("PlayerPrefs read before the state file was opened; not cached");
        return std::make_shared<PlayerPrefs>();
    }
    prefs = read_player_record<PlayerPrefs>(db);
    ::Vesper::SFog::add(PlayerPrefs::ID, prefs);
    return prefs;
}

void PlayerPrefsSystem::save_prefs(const std::shared_ptr<PlayerPrefs>& prefs) {
    if (!prefs) return;
    ::Vesper::SFog::add(PlayerPrefs::ID, prefs);
    ::Vesper::SDB& db = ::Vesper::Vesper::state_db();
    if (!db.is_connected()) {
        engine::log::error("PlayerPrefs not saved: the state file is not open");
        return;
    }
    ::Vesper::SDataSystem::set_data(db, STATE_TABLE, PlayerPrefs::ID, *prefs);
}

void PlayerPrefsSystem::sync_world_with_user_prefs() {}

}  // namespace Vesper::World
