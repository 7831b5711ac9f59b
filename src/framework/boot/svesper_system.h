#pragma once
// SVesperSystem: the framework's session record, read once from the framework file and then shared
// through the registry.
#include <memory>

#include "framework/core/vesper_session.h"

namespace Vesper {

class SVesperSystem {
public:
    // The registry's session when there is one; otherwise the row VesperSession::ID of table "session" of
    // the framework file (a missing row gives ids 0), cached. Before that file is open nothing is read:
    // a default session is returned and not cached.
    static std::shared_ptr<VesperSession> vesper_get_session();
    // Writes the session to table "session" of the framework file.
    static void vesper_save_session();
};

}  // namespace Vesper
