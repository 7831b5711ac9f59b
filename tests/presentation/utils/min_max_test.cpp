#include "presentation/utils/min_max.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/record.h"

namespace {

TEST(MinMax, IsZeroWhenBothEndsAreWithinAThousandthOfZero) {
    const std::vector<std::pair<MinMax, bool>> cases = {
        {{0.0f, 0.0f}, true},     {{0.0009f, -0.0009f}, true}, {{0.001f, 0.0f}, false},
        {{0.0f, -0.002f}, false}, {{0.5f, 2.0f}, false},
    };
    for (const auto& [range, zero] : cases) EXPECT_EQ(range.IsZero(), zero) << range.min << " " << range.max;
}

TEST(MinMax, ReadsAndWritesAsAConfiguredRecord) {
    EXPECT_EQ(engine::record_to_json(MinMax{0.6f, 1.5f}, false), R"({"min":0.6,"max":1.5})");
    MinMax range{1.0f, 2.0f};
    ASSERT_TRUE(engine::record_from_json(R"({"max":3.5})", range));
    EXPECT_EQ(range.min, 1.0f);
    EXPECT_EQ(range.max, 3.5f);

    constexpr MinMaxSliderAttribute slider(0.5f, 2.0f);
    static_assert(slider.min() == 0.5f && slider.max() == 2.0f);
}

}  // namespace
