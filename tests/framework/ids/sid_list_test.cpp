#include "framework/ids/sid_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/record.h"
#include "framework/ids/slevel_id_list.h"

using Vesper::SIdList;

namespace {

SIdList list_of(std::vector<uint32_t> items) {
    SIdList l;
    l.items = std::move(items);
    return l;
}

TEST(SIdList, MoveItemCountsTheNewIndexAfterTheRemoval) {
    struct Case {
        int from, to;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {0, 2, {2, 3, 1}}, {2, 0, {3, 1, 2}}, {1, 1, {1, 2, 3}}, {0, 1, {2, 1, 3}}, {2, 1, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        SIdList l = list_of({1, 2, 3});
        l.move_item(c.from, c.to);
        EXPECT_EQ(l.items, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(SIdList, BadIndexesThrowAndLoseNothing) {
    SIdList l = list_of({1, 2, 3});
    EXPECT_THROW(l.move_item(0, 3), std::out_of_range);
    EXPECT_THROW(l.move_item(-1, 0), std::out_of_range);
    EXPECT_THROW(l.move_item(3, 0), std::out_of_range);
    EXPECT_THROW(l.remove_at(3), std::out_of_range);
    EXPECT_THROW(l.remove_at(-1), std::out_of_range);
    EXPECT_EQ(l.items, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(SIdList, EditsAndLookups) {
    SIdList l;
    l.add(5);
    l.add(6);
    l.add(5);
    EXPECT_EQ(l.count(), 3);
    EXPECT_EQ(l.id_to_item_index(5), 0);
    EXPECT_EQ(l.id_to_item_index(6), 1);
    EXPECT_EQ(l.id_to_item_index(7), -1);
    l.remove_at(0);
    EXPECT_EQ(l.items, (std::vector<uint32_t>{6, 5}));

    SIdList other = list_of({9, 8});
    l.copy_from(other);
    EXPECT_EQ(l.items, other.items);
    l.copy_from(l);
    EXPECT_EQ(l.items, (std::vector<uint32_t>{9, 8}));
}

TEST(SIdList, JsonIsAnObjectWithItems) {
    Vesper::SLevelIdList levels;
    levels.items = {2464405030u, 1};
    EXPECT_EQ(engine::record_to_json(levels, false), R"({"items":[2464405030,1]})");
    SIdList read = list_of({7});
    ASSERT_TRUE(engine::record_from_json(R"({"items":[3,4294967295]})", read));
    EXPECT_EQ(read.items, (std::vector<uint32_t>{3, 4294967295u}));
    ASSERT_TRUE(engine::record_from_json("{}", read));
    EXPECT_EQ(read.count(), 2);
}

}  // namespace
