// Background work gives way to the frame's thread: its worker runs at a lower priority, and work run
// deferred (on the thread that waits for it) leaves that thread's priority as it was.
#include "engine/core/background.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

namespace {

int this_thread_nice() { return getpriority(PRIO_PROCESS, 0); }

TEST(BackgroundTest, AWorkerRunsLowerAndTheCallerKeepsItsPriority) {
    const int caller = this_thread_nice();
    const int worker = engine::run_in_background(std::launch::async, this_thread_nice).get();
    // The highest nice value is 19: a caller already near it only reaches that.
    EXPECT_EQ(worker, std::min(caller + engine::BACKGROUND_NICE, 19));
    EXPECT_EQ(engine::run_in_background(std::launch::deferred, this_thread_nice).get(), caller);
    EXPECT_EQ(this_thread_nice(), caller);
    EXPECT_EQ(engine::run_in_background(
                  std::launch::async, [](int a, int b) { return a + b; }, 2, 3)
                  .get(),
              5);
}

}  // namespace
