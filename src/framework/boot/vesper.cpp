#include "framework/boot/vesper.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "framework/boot/svesper_system.h"
#include "framework/commands/scall_patterns.h"
#include "framework/context/framework_context.h"
#include "framework/core/smeta_base.h"
#include "framework/data/sdata_system.h"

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

engine::GameObject* Vesper::holder_object() {
    Vesper* holder = i();
    return holder ? &holder->game_object() : nullptr;
}

void Vesper::add_boot_step(BootStep step) {
    assert(step && "Vesper::add_boot_step needs a step");
    detail::BootState& b = boot();
    if (std::find(b.steps.begin(), b.steps.end(), step) != b.steps.end()) return;
    b.steps.push_back(step);
    if (b.initialized) step();
}

void Vesper::init() {
    detail::BootState& b = boot();
    if (b.initialized) return;
    SCallPatterns::initialize();
    try {
        b.vesper_db.connect(VESPER_DB, true, false);
        // Loads the session on the way; neither record is used further here.
        SDataSystem::get_and_cache_meta<SMetaBase>(b.vesper_db, session()->player_id);
        connect_to_world_db();
        // By index: a step may add another, which then runs in turn.
        for (std::size_t i = 0; i < b.steps.size(); ++i) b.steps[i]();
    } catch (...) {
        b.close();
        throw;
    }
    b.initialized = true;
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
