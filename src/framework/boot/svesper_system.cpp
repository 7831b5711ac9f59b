#include "framework/boot/svesper_system.h"

#include "engine/core/log.h"
#include "framework/boot/vesper.h"
#include "framework/registry/sfog.h"

namespace Vesper {

namespace {
constexpr const char* SESSION_TABLE = "session";
}  // namespace

std::shared_ptr<VesperSession> SVesperSystem::vesper_get_session() {
    std::shared_ptr<VesperSession> session;
    SFog::query(session);
    if (session) return session;
    SDB& db = Vesper::vesper_db();
    if (!db.is_connected()) {
        // Caching it would keep a session of world 0 for the whole run.
        engine::log::error("The session was read before the framework file was opened; not cached");
        return std::make_shared<VesperSession>();
    }
    session = std::make_shared<VesperSession>(db.deserialize<VesperSession>(SESSION_TABLE, VesperSession::ID));
    SFog::add(VesperSession::ID, session);
    return session;
}

void SVesperSystem::vesper_save_session() {
    Vesper::vesper_db().serialize(SESSION_TABLE, VesperSession::ID, *vesper_get_session());
}

}  // namespace Vesper
