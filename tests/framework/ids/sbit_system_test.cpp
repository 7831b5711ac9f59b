#include "framework/ids/sbit_system.h"

#include <gtest/gtest.h>

#include <cstdint>

using Vesper::SBitSystem;

namespace {

TEST(SBitSystem, SetUnsetAndTestTakePositionsModulo32) {
    struct Case {
        int position;
        int32_t word;  // 0 with that bit set
    };
    const Case cases[] = {
        {0, 1}, {1, 2}, {30, 1 << 30}, {31, INT32_MIN}, {32, 1}, {33, 2}, {63, INT32_MIN}, {-1, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SBitSystem::set(0, c.position), c.word) << c.position;
        EXPECT_TRUE(SBitSystem::is_set(c.word, c.position)) << c.position;
        EXPECT_FALSE(SBitSystem::is_set(~c.word, c.position)) << c.position;
        EXPECT_EQ(SBitSystem::unset(-1, c.position), ~c.word) << c.position;
        EXPECT_EQ(SBitSystem::unset(c.word, c.position), 0) << c.position;
    }
    EXPECT_EQ(SBitSystem::set(SBitSystem::set(0, 2), 2), 4);
    EXPECT_EQ(SBitSystem::set_raw(0b0101, 0b0011), 0b0111);
}

}  // namespace
