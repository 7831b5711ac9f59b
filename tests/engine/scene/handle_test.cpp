#include "engine/scene/handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

namespace {

struct HashCase {
    engine::Handle handle;
    uint64_t wide;
    uint32_t narrow;
};

// Pinned on both widths: the 64-bit form keeps generation and index apart, the 32-bit one (the browser
// build's size_t) must not shift past its width nor let swapped small indices and generations collide.
constexpr HashCase HASH_CASES[] = {
    {{1, 1}, 0x100000001ull, 0x9E3779B0u},
    {{2, 1}, 0x100000002ull, 0x9E3779B3u},
    {{1, 2}, 0x200000001ull, 0x3C6EF363u},
    {{7, 3}, 0x300000007ull, 0xDAA66D14u},
    {{0xFFFFFFFFu, 0xFFFFFFFFu}, 0xFFFFFFFFFFFFFFFFull, 0x9E3779B0u},
};

TEST(HandleHashTest, IsPinnedOnSixtyFourAndThirtyTwoBits) {
    for (const HashCase& c : HASH_CASES) {
        SCOPED_TRACE(testing::Message() << c.handle.index << "/" << c.handle.generation);
        EXPECT_EQ(engine::detail::handle_hash<uint64_t>(c.handle), c.wide);
        EXPECT_EQ(engine::detail::handle_hash<uint32_t>(c.handle), c.narrow);
        EXPECT_EQ(std::hash<engine::Handle>{}(c.handle), sizeof(size_t) == 8 ? c.wide : c.narrow);
    }
}

TEST(HandleHashTest, ReusedSlotsHashApartOnThirtyTwoBits) {
    // Every (index, generation) of a table of 256 slots reused 16 times: distinct 32-bit hashes.
    std::unordered_set<uint32_t> seen;
    for (uint32_t index = 1; index <= 256; ++index) {
        for (uint32_t generation = 1; generation <= 16; ++generation) {
            seen.insert(engine::detail::handle_hash<uint32_t>({index, generation}));
        }
    }
    EXPECT_EQ(seen.size(), 256u * 16u);
}

}  // namespace
