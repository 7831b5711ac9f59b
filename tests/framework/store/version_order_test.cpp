#include "framework/store/version_order.h"

#include <gtest/gtest.h>

#include <compare>

namespace {

TEST(VersionOrderTest, DottedPartsCompareByValueAndTextPartsAfterNumbers) {
    using std::strong_ordering;
    struct Case {
        const char* a;
        const char* b;
        strong_ordering order;
    };
    const Case cases[] = {
        {"0.9", "0.10", strong_ordering::less},
        {"1.10", "1.9", strong_ordering::greater},
        {"1.1", "1.1.0", strong_ordering::equal},  // a missing part counts as 0
        {"1.1", "1.1.1", strong_ordering::less},
        {"1..2", "1.0.2", strong_ordering::equal},
        {"2", "10", strong_ordering::less},
        {"010", "10", strong_ordering::equal},
        {"99999999999999999999", "100000000000000000000", strong_ordering::less},  // beyond 64 bits
        {"1.9", "1.beta", strong_ordering::less},                                  // text after every number
        {"1.alpha", "1.beta", strong_ordering::less},
        {"1.2rc", "1.10", strong_ordering::greater},
        {"", "0", strong_ordering::equal},
        {"", "0.0.1", strong_ordering::less},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vesper::compare_versions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(Vesper::compare_versions(c.b, c.a), 0 <=> c.order) << c.b << " vs " << c.a;
    }
}

}  // namespace
