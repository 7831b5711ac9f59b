#include "framework/boot/vesper.h"

#include "framework/boot/svesper_system.h"
#include "framework/commands/scall_patterns.h"
#include "framework/context/framework_context.h"
#include "framework/core/smeta_base.h"
#include "framework/data/sdata_system.h"
#include "world/world_system.h"

namespace Vesper {
namespace {

constexpr const char* VESPER_DB = "vesper";
constexpr const char* WORLD_DB = "game_world";
constexpr const char* STATE_SUFFIX = "_state";

detail::BootState& boot() { return FrameworkContext::current().boot(); }

}  // namespace

SDB& Vesper::vesper_db() { return boot().vesper_db; }
SDB& Vesper::world_db() { return boot().world_db; }
SDB& Vesper::state_db() { return boot().state_db; }
std::shared_ptr<VesperSession> Vesper::session() { return SVesperSystem::vesper_get_session(); }
bool Vesper::initialized() { return boot().initialized; }

void Vesper::init() {
    detail::BootState& b = boot();
    if (b.initialized) return;
    b.initialized = true;
    SCallPatterns::initialize();
    b.vesper_db.connect(VESPER_DB, true, false);
    // Loads the session on the way; neither record is used further here.
    SDataSystem::get_and_cache_meta<SMetaBase>(b.vesper_db, session()->player_id);
    connect_to_world_db();
    // Every start of the application counts one session, written at once.
    const std::shared_ptr<World::PlayerData> player = World::WorldSystem::get_player_data();
    player->session_number += 1;
    player->dirty = true;
    World::WorldSystem::save_player_data();
}

void Vesper::connect_to_world_db() {
    detail::BootState& b = boot();
    b.world_db.connect(WORLD_DB, true, true);
    b.state_db.connect(std::string(WORLD_DB) + STATE_SUFFIX, false, false);
}

void Vesper::awake() {
    SSingleton<Vesper>::awake();
    init();
}

}  // namespace Vesper
