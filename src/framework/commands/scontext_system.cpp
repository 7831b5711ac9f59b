#include "framework/commands/scontext_system.h"

#include "framework/boot/vesper.h"

namespace Vesper {

uint32_t SContextSystem::c(uint32_t id) { return c(id, Vesper::session()->world_id); }

}  // namespace Vesper
