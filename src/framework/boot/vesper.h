#pragma once
// Vesper: the framework holder. Owns the three record stores and runs the one-time boot: the named
// commands, the framework file and its session, the world file (with its version check), the player's
// state file, and one more counted session.
//
// The class shares its name with the namespace: from outside write Vesper::Vesper::init(); inside
// namespace Vesper (and Vesper::World) the bare name Vesper means this class, so namespace-qualified
// names there are written ::Vesper::Name.
#include <memory>

#include "framework/core/singleton.h"
#include "framework/core/vesper_session.h"
#include "framework/store/sdb.h"

namespace Vesper {

class Vesper : public SSingleton<Vesper> {
public:
    // The framework file "vesper" (read-only), the world content "game_world" (read-only, version-checked)
    // and the player's state "game_world_state" (read-write). Open for the rest of the run once booted.
    static SDB& vesper_db();
    static SDB& world_db();
    static SDB& state_db();
    // The session record (SVesperSystem::vesper_get_session).
    static std::shared_ptr<VesperSession> session();
    static bool initialized();

    // The boot; only the first call does anything. Errors opening a database or reading the player record
    // pass to the caller.
    static void init();
    // Opens the world content and the player's state.
    static void connect_to_world_db();

protected:
    // The holder boots the framework when its scene starts.
    void awake() override;
};

}  // namespace Vesper
