#include "framework/pools/supdate_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vesper::ArrayRecord;
using Vesper::SUpdateArray;

namespace {

std::vector<std::string> live(const SUpdateArray<std::string>& a) {
    std::vector<std::string> out;
    for (int i = 0; i < a.count; ++i)
        if (!a.array()[static_cast<size_t>(i)].destroyed) out.push_back(a.array()[static_cast<size_t>(i)].item);
    return out;
}

TEST(SUpdateArray, CleanupCompactsTheLiveRecordsInOrder) {
    SUpdateArray<std::string> a(4);
    a.add(std::string("a"));
    a.add(ArrayRecord<std::string>{"b", 1.5f, true});
    a.add(ArrayRecord<std::string>{"c", 2.5f, false});
    a.cleanup();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.array()[0].item, "a");
    EXPECT_EQ(a.array()[1].item, "c");
    EXPECT_FLOAT_EQ(a.array()[1].lifetime, 2.5f);
}

TEST(SUpdateArray, RecordsAddedDuringAWalkAreVisitedInTheSameWalk) {
    SUpdateArray<int> a(2);
    a.add(1);
    std::vector<int> visited;
    for (int i = 0; i < a.count; ++i) {
        const int item = a.array()[static_cast<size_t>(i)].item;
        visited.push_back(item);
        if (item < 4) a.add(item + 1);
        if (item == 2) a.array()[static_cast<size_t>(i)].destroyed = true;
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
    a.cleanup();
    EXPECT_EQ(a.count, 3);
}

TEST(SUpdateArray, CleanupReusesSlotsAndStaleSlotsAreOverwritten) {
    SUpdateArray<std::string> a(8);
    for (const char* s : {"a", "b", "c", "d"}) a.add(std::string(s));
    a.array()[1].destroyed = true;
    a.cleanup();  // [a c d] in the second buffer
    a.array()[0].destroyed = true;
    a.cleanup();  // [c d] back in the first, over its old slots
    EXPECT_EQ(live(a), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(a.array().size(), 4u);  // stale slots stay
    a.add(std::string("e"));
    EXPECT_EQ(a.array().size(), 4u);  // written into slot 2, not appended
    EXPECT_EQ(live(a), (std::vector<std::string>{"c", "d", "e"}));

    const auto* first = a.array().data();
    for (int i = 0; i < 10; ++i) a.cleanup();
    EXPECT_EQ(a.array().data(), first);  // an even number of swaps, no reallocation
    EXPECT_EQ(live(a), (std::vector<std::string>{"c", "d", "e"}));

    a.clear();
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(a.array1.empty());
    EXPECT_TRUE(a.array2.empty());
}

}  // namespace
