#include "dental/consts.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/test_contexts.h"
#include "engine/physics/layers.h"
#include "presentation/utils/cu.h"

namespace {

TEST(Consts, HashConstantsHaveTheirValues) {
    EXPECT_EQ(Consts::TRUE_HASH, 1174989559u);
    EXPECT_EQ(Consts::FALSE_HASH, 795395709u);
    EXPECT_EQ(Consts::IS_LIKELY_HASH, 3322361497u);
    EXPECT_EQ(Consts::NEXT_FRAME_HASH, 1975021212u);
    EXPECT_EQ(Consts::JUMP_HASH, 2119168300u);
    EXPECT_EQ(Consts::JUMP_ARG_HASH, 2765083480u);
    EXPECT_EQ(Consts::TRUE_HASH, CU::hash("true"));
    EXPECT_NE(Consts::TRUE_HASH, CU::hash("True"));
}

}  // namespace

namespace {

TEST(Consts, LayerIdsAreFoundOnceTheLayersAreNamedAndGoWithTheContexts) {
    std::optional<testing_support::TestContexts> contexts(std::in_place);
    EXPECT_EQ(Consts::DEFAULT_LAYER_ID(), 0);
    EXPECT_EQ(Consts::TOOL_LAYER_ID(), -1);  // not named yet: looked up again next time
    engine::physics_layers().set_name(10, "Tool");
    EXPECT_EQ(Consts::TOOL_LAYER_ID(), 10);
    engine::physics_layers().set_name(10, "");
    EXPECT_EQ(Consts::TOOL_LAYER_ID(), 10);  // a found id is kept while the game context lives
    contexts.reset();
    contexts.emplace();
    EXPECT_EQ(Consts::TOOL_LAYER_ID(), -1);
    EXPECT_EQ(Consts::DefaultFrameRate, 60);
    EXPECT_EQ(Consts::LEVEL_GROUP_SIZE, 1);
}

}  // namespace
