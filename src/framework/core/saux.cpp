#include "framework/core/saux.h"

#include "framework/context/framework_context.h"

namespace Vesper {

bool& SAux::pretty_print() { return FrameworkContext::current().pretty_print(); }

}  // namespace Vesper
