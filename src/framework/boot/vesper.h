#pragma once
// Vesper: the framework holder. Owns the three record stores and runs the one-time boot: the named
// commands, the framework file and its session, the world file (with its version check), the player's
// state file, then the boot steps the game added (the world counts one more session there).
//
// The class shares its name with the namespace: from outside write Vesper::Vesper::init(); inside
// namespace Vesper (and Vesper::World) the bare name Vesper means this class, so namespace-qualified
// names there are written ::Vesper::Name.
#include <memory>

#include "engine/scene/game_object.h"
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
    // Set once a boot has run to its end.
    static bool initialized();
    // The holder's scene object, which the framework's own tweens are bound to; nullptr without a holder.
    static engine::GameObject* holder_object();

    // A step of the game's that the boot runs once the three databases are open.
    using BootStep = void (*)();
    // Adds `step` to the boot, after the steps added before it. Added after the boot, it runs at once.
    // Adding the same step again does nothing.
    static void add_boot_step(BootStep step);

    // The boot; once it has succeeded further calls do nothing. An error opening a database or in a boot
    // step closes the three databases and passes to the caller, and the next call boots again.
    static void init();
    // Opens the world content and the player's state.
    static void connect_to_world_db();

protected:
    // The holder boots the framework when its scene starts.
    void awake() override;
};

}  // namespace Vesper
