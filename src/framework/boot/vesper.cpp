#include "framework/boot/vesper.h"

#include <cstdint>
#include <limits>

#include "engine/scene/frame_loop.h"
#include "framework/boot/svesper_system.h"
#include "framework/commands/scall_patterns.h"
#include "framework/core/smeta_base.h"
#include "framework/data/sdata_system.h"
#include "world/world_system.h"

namespace Vesper {
namespace {

constexpr const char* VESPER_DB = "vesper";
constexpr const char* WORLD_DB = "game_world";
constexpr const char* STATE_SUFFIX = "_state";

struct Boot {
    SDB vesper_db;
    SDB world_db;
    SDB state_db;
    bool initialized = false;

    Boot() {
        engine::frame_loop().add_reset_hook([this] {
            vesper_db.close();
            world_db.close();
            state_db.close();
            initialized = false;
        });
    }
};

Boot& boot() {
    static Boot b;
    return b;
}

}  // namespace

SDB& Vesper::vesper_db() { return boot().vesper_db; }
SDB& Vesper::world_db() { return boot().world_db; }
SDB& Vesper::state_db() { return boot().state_db; }
std::shared_ptr<VesperSession> Vesper::session() { return SVesperSystem::vesper_get_session(); }
bool Vesper::initialized() { return boot().initialized; }

void Vesper::init() {
    Boot& b = boot();
    if (b.initialized) return;
    b.initialized = true;
    SCallPatterns::initialize();
    b.vesper_db.connect(VESPER_DB, true, false);
    // Loads the session on the way; neither record is used further here.
    SDataSystem::get_and_cache_meta<SMetaBase>(b.vesper_db, session()->player_id);
    connect_to_world_db();
    // Every start of the application counts one session, written at once; the count stops at its largest.
    const std::shared_ptr<World::PlayerData> player = World::WorldSystem::get_player_data();
    if (player->session_number < std::numeric_limits<int32_t>::max()) player->session_number += 1;
    player->dirty = true;
    World::WorldSystem::save_player_data();
}

void Vesper::connect_to_world_db() {
    Boot& b = boot();
    b.world_db.connect(WORLD_DB, true, true);
    b.state_db.connect(std::string(WORLD_DB) + STATE_SUFFIX, false, false);
}

void Vesper::awake() {
    SSingleton<Vesper>::awake();
    init();
}

}  // namespace Vesper
