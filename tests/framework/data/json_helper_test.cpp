#include "framework/data/json_helper.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/test_contexts.h"
#include "framework/pools/sobject_pool_stats.h"

using Vesper::JsonHelper;
using Vesper::SObjectPoolStats;

namespace {

TEST(JsonHelper, ArraysAreWrappedInItems) {
    const testing_support::TestContexts contexts;
    const std::vector<SObjectPoolStats> stats = {{"a", 1}, {"b", 2}, {"c", 3}};
    const engine::Json j = engine::Json::parse(JsonHelper::ToJson(stats));
    ASSERT_EQ(j.size(), 1u);
    ASSERT_EQ(j["Items"].size(), 3u);
    EXPECT_EQ(j["Items"][2]["prefab_name"], "c");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}, false), R"({"Items":[1,2]})");

    const auto back = JsonHelper::FromJson<SObjectPoolStats>(JsonHelper::ToJson(stats, false));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].peak, 2);
    EXPECT_TRUE(JsonHelper::FromJson<int>("{}").empty());
    EXPECT_TRUE(JsonHelper::FromJson<int>("").empty());
}

}  // namespace
