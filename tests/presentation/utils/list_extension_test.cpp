#include "presentation/utils/list_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/test_contexts.h"
#include "engine/core/random.h"

namespace {

TEST(ListExtension, ResizeCutsOrGrowsWithCopies) {
    struct Case {
        int size;
        std::vector<int> result;
    };
    const Case cases[] = {{0, {}}, {2, {1, 2}}, {3, {1, 2, 3}}, {5, {1, 2, 3, 9, 9}}};
    for (const Case& c : cases) {
        std::vector<int> list{1, 2, 3};
        ListExtension::resize(list, c.size, 9);
        EXPECT_EQ(list, c.result) << c.size;
        EXPECT_GE(list.capacity(), static_cast<size_t>(c.size));
    }
    std::vector<std::string> names{"a"};
    ListExtension::resize(names, 3, names[0]);  // growing with a copy of an element of the list itself
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_THROW(ListExtension::resize(names, -1, std::string()), std::out_of_range);
}

TEST(ListExtension, ShuffleIsASeededPermutationReachingEveryOrder) {
    const testing_support::TestContexts contexts;
    std::vector<int> sorted(20);
    std::iota(sorted.begin(), sorted.end(), 0);
    engine::random().seed_with(5);
    std::vector<int> a = sorted;
    ListExtension::shuffle(a);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), sorted.begin()));
    EXPECT_NE(a, sorted);
    engine::random().seed_with(5);
    std::vector<int> b = sorted;
    ListExtension::shuffle(b);
    EXPECT_EQ(a, b) << "the same seed gives the same order";

    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> three{0, 1, 2};
        ListExtension::shuffle(three);
        ++seen[three];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_GT(count, 700) << order[0] << order[1] << order[2];

    std::vector<int> empty, one{4};
    ListExtension::shuffle(empty);
    ListExtension::shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(ListExtension, GetRandomElementReachesEveryElementAndRejectsEmpty) {
    const testing_support::TestContexts contexts;
    engine::random().seed_with(9);
    std::vector<char> list{'a', 'b', 'c'};
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) seen.insert(ListExtension::get_random_element(list));
    EXPECT_EQ(seen, (std::set<char>{'a', 'b', 'c'}));
    ListExtension::get_random_element(list) = 'z';
    EXPECT_NE(std::find(list.begin(), list.end(), 'z'), list.end()) << "the element is returned by reference";
    EXPECT_THROW(ListExtension::get_random_element(std::vector<int>{}), std::out_of_range);
}

}  // namespace
