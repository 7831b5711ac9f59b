#include "framework/ids/sid_gen.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "common/game_fixture.h"
#include "engine/core/random.h"

namespace {

class SIdGenTest : public testing_support::GameTest {};

TEST_F(SIdGenTest, IdsUseAllBitsAndRepeatWithTheSeed) {
    std::unordered_set<uint32_t> seen;
    uint32_t any_set = 0;
    uint32_t all_set = ~0u;
    for (int i = 0; i < 4096; ++i) {
        const uint32_t id = Vesper::SIdGen::get_id();
        seen.insert(id);
        any_set |= id;
        all_set &= id;
    }
    EXPECT_EQ(seen.size(), 4096u);
    EXPECT_EQ(any_set, ~0u);
    EXPECT_EQ(all_set, 0u);

    engine::random().seed_with(42);
    const uint32_t a = Vesper::SIdGen::get_id();
    engine::random().seed_with(42);
    EXPECT_EQ(Vesper::SIdGen::get_id(), a);
}

}  // namespace
