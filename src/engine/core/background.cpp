#include "engine/core/background.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>

#include <cerrno>
#endif

namespace engine {

void lower_thread_priority() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Linux keeps a nice value per thread: PRIO_PROCESS with 0 names the calling thread only.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (current == -1 && errno != 0) return;
    setpriority(PRIO_PROCESS, 0, current + BACKGROUND_NICE);
#endif
}

}  // namespace engine
