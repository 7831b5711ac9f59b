#include "framework/pools/sdata_array.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/record_codec.h"
#include "framework/pools/sobject_pool_stats.h"

using Vesper::SDataArray;
using Vesper::SObjectPoolStats;

namespace {

TEST(SDataArray, EditsLikeTheIdList) {
    SDataArray<std::string> a;
    for (const char* s : {"a", "b", "c"}) a.add(s);
    a.move_item(0, 2);
    EXPECT_EQ(a.items, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_THROW(a.move_item(0, 3), std::out_of_range);
    a.remove_at(1);
    EXPECT_EQ(a.items, (std::vector<std::string>{"b", "a"}));
    SDataArray<std::string> b;
    b.add("z");
    b.copy_from(a);
    EXPECT_EQ(b.items, a.items);
    EXPECT_EQ(b.length(), 2);
}

TEST(SDataArray, RecordsOfRecordsRoundTrip) {
    SDataArray<SObjectPoolStats> a;
    a.add({"Spark", 3});
    a.add({"Smoke", 1});
    const std::string json = engine::record_to_json(a, false);
    EXPECT_EQ(json, R"({"items":[{"prefab_name":"Spark","peak":3},{"prefab_name":"Smoke","peak":1}]})");
    SDataArray<SObjectPoolStats> read;
    ASSERT_TRUE(engine::record_from_json(json, read));
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read.items[1].prefab_name, "Smoke");
}

}  // namespace
