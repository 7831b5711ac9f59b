// Log lines from more than one thread: a repeat group belongs to the thread it lives on.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LogTest, ARepeatGroupHoldsOnlyItsOwnThreadsLines) {
    engine::log::Capture capture;
    {
        const engine::log::RepeatGroup group;
        engine::log::repeated_error("page", "page 2 is missing");
        std::thread worker([] { engine::log::repeated_error("page", "page 3 is missing"); });
        worker.join();
        // The worker's line is out at once; this thread's waits for its group.
        EXPECT_TRUE(capture.contains("page 3 is missing"));
        EXPECT_FALSE(capture.contains("page 2 is missing"));
    }
    EXPECT_TRUE(capture.contains("page 2 is missing"));
    EXPECT_EQ(capture.errors(), 2);
}

}  // namespace
