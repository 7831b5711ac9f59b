// Numbers read into record fields: a number the field's type cannot hold is refused, never cast.
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/math/vector.h"

namespace {

struct Numbers {
    int32_t i32 = 7;
    uint32_t u32 = 7;
    uint8_t u8 = 7;
    int64_t i64 = 7;
    float f = 7.0f;
    engine::Vec2 v{7.0f, 7.0f};

    static constexpr auto fields() {
        return std::tuple{engine::field("i32", &Numbers::i32), engine::field("u32", &Numbers::u32),
                          engine::field("u8", &Numbers::u8),   engine::field("i64", &Numbers::i64),
                          engine::field("f", &Numbers::f),     engine::field("v", &Numbers::v)};
    }
};

TEST(RecordNumbersTest, NumbersOutsideTheFieldTypeAreRefusedAndLogged) {
    const struct {
        const char* json;
        bool refused;
        Numbers expected;  // only the field named in `json` differs from the defaults
    } cases[] = {
        {R"({"i32": 1e20})", true, {}},
        {R"({"i32": -1e20})", true, {}},
        {R"({"i32": 18446744073709551615})", true, {}},
        {R"({"i32": 2147483648})", true, {}},
        {R"({"i32": 2147483647.9})", false, {.i32 = 2147483647}},
        {R"({"i32": -2147483648})", false, {.i32 = -2147483648}},
        {R"({"i32": 3.7})", false, {.i32 = 3}},
        {R"({"u32": -1})", true, {}},
        {R"({"u32": 4294967296})", true, {}},
        {R"({"u32": 4294967295})", false, {.u32 = 4294967295u}},
        {R"({"u8": 256})", true, {}},
        {R"({"u8": -0.5})", false, {.u8 = 0}},
        {R"({"i64": 9223372036854775808})", true, {}},
        {R"({"i64": 9.3e18})", true, {}},
        {R"({"i64": -9223372036854775808})", false, {.i64 = INT64_MIN}},
        {R"({"f": 1e39})", true, {}},
        {R"({"f": -3.4e38})", false, {.f = -3.4e38f}},
        {R"({"v": {"x": 1e300, "y": 2}})", true, {.v = {7.0f, 2.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::log::Capture capture;
        Numbers read;
        ASSERT_TRUE(engine::record_from_json(c.json, read));
        EXPECT_EQ(read.i32, c.expected.i32);
        EXPECT_EQ(read.u32, c.expected.u32);
        EXPECT_EQ(read.u8, c.expected.u8);
        EXPECT_EQ(read.i64, c.expected.i64);
        EXPECT_EQ(read.f, c.expected.f);
        EXPECT_EQ(read.v.x, c.expected.v.x);
        EXPECT_EQ(read.v.y, c.expected.v.y);
        EXPECT_EQ(capture.errors(), c.refused ? 1 : 0);
        EXPECT_EQ(capture.count("Record field ignored: "), c.refused ? 1 : 0);
    }
}

}  // namespace
