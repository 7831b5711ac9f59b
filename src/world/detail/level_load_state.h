#pragma once
// Internal: the last level-load command, owned by the game context (it survives scene reloads).
#include <memory>

#include "framework/level/slevel_load_command.h"

namespace Vesper::World::detail {

struct LevelLoadState {
    std::shared_ptr<::Vesper::SLevelLoadCommand> command;
};

}  // namespace Vesper::World::detail
