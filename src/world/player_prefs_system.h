#pragma once
// PlayerPrefsSystem: loads, caches and saves the player's settings record.
#include <memory>

#include "world/player_prefs.h"

namespace Vesper::World {

class PlayerPrefsSystem {
public:
    // The record cached in the registry; on first use read from table "state" (defaults when missing)
    // and cached. Every caller shares this one instance. Before the state file is open: fresh defaults,
    // not cached, with one error line.
    static std::shared_ptr<PlayerPrefs> get_prefs();
    // Writes `prefs` to table "state" and caches it (replacing another cached instance). With the state
    // file closed it is cached but not written, with one error line.
    static void save_prefs(const std::shared_ptr<PlayerPrefs>& prefs);
    // Dispatched at the end of every level load; the world has nothing to sync from the settings.
    static void sync_world_with_user_prefs();
};

}  // namespace Vesper::World
