#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

template <class F>
std::string stand_in_text(F value) {
    char buffer[64];
    const auto result = engine::detail::shortest_to_chars(buffer, buffer + sizeof buffer, value, sizeof(F) == 4);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

// The texts the standard library's to_chars writes, pinned so the stand-in is checked where that is missing.
TEST(FloatCharsTest, StandInWritesTheShortestPlainText) {
    const struct {
        float value;
        const char* text;
    } floats[] = {{0.5f, "0.5"},
                  {2.0f, "2"},
                  {-0.0f, "-0"},
                  {0.1f, "0.1"},
                  {1.0f / 3.0f, "0.33333334"},
                  {123456789.0f, "123456792"},
                  {1.234567e11f, "123456700416"},
                  {1e20f, "1e+20"},
                  {1.5e-7f, "1.5e-07"},
                  {0.0001f, "1e-04"},
                  {0.000125f, "0.000125"},
                  {100000.0f, "1e+05"},
                  {100.0f, "100"},
                  {std::numeric_limits<float>::max(), "3.4028235e+38"},
                  {std::numeric_limits<float>::denorm_min(), "1e-45"},
                  {std::numeric_limits<float>::infinity(), "inf"},
                  {-std::numeric_limits<float>::infinity(), "-inf"}};
    for (const auto& c : floats) EXPECT_EQ(stand_in_text(c.value), c.text);
    EXPECT_EQ(stand_in_text(0.1), "0.1");
    EXPECT_EQ(stand_in_text(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(stand_in_text(1e300), "1e+300");
    EXPECT_EQ(stand_in_text(std::nan("")), "nan");

    char small[2];
    EXPECT_EQ(engine::detail::shortest_to_chars(small, small + sizeof small, 0.125, false).ec,
              std::errc::value_too_large);
}

#if defined(__cpp_lib_to_chars)
TEST(FloatCharsTest, StandInMatchesTheStandardLibraryOnRandomValues) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isnan(f)) continue;
        char buffer[64];
        const auto expected = std::to_chars(buffer, buffer + sizeof buffer, f);
        ASSERT_EQ(stand_in_text(f), std::string(buffer, expected.ptr)) << "bits " << bits;
        const double d = std::ldexp(static_cast<double>(bits) + 0.1, static_cast<int>(random() % 200) - 100);
        const auto expected_double = std::to_chars(buffer, buffer + sizeof buffer, d);
        ASSERT_EQ(stand_in_text(d), std::string(buffer, expected_double.ptr));
    }
}
#endif

TEST(FloatCharsTest, StandInReadsLikeFromChars) {
    const struct {
        const char* text;
        std::errc ec;
        size_t used;
        double value;
    } cases[] = {
        {"2.5", std::errc{}, 3, 2.5},
        {"-1e3", std::errc{}, 4, -1000.0},
        {"7x", std::errc{}, 1, 7.0},
        {"0x10", std::errc{}, 1, 0.0},
        {"+1", std::errc::invalid_argument, 0, 9.0},
        {" 1", std::errc::invalid_argument, 0, 9.0},
        {"", std::errc::invalid_argument, 0, 9.0},
        {"-", std::errc::invalid_argument, 0, 9.0},
        {"abc", std::errc::invalid_argument, 0, 9.0},
        {"1e999", std::errc::result_out_of_range, 5, 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        double value = 9.0;
        const auto result = engine::detail::general_from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, c.ec);
        EXPECT_EQ(static_cast<size_t>(result.ptr - text.data()), c.used);
        EXPECT_EQ(value, c.value);
#if defined(__cpp_lib_to_chars)
        double expected = 9.0;
        const auto standard = std::from_chars(text.data(), text.data() + text.size(), expected);
        EXPECT_EQ(standard.ec, result.ec);
        EXPECT_EQ(standard.ptr, result.ptr);
        EXPECT_EQ(expected, value);
#endif
    }
    float single = 0.0f;
    const std::string tenth = "0.1";
    EXPECT_EQ(engine::detail::general_from_chars(tenth.data(), tenth.data() + 3, single).ec, std::errc{});
    EXPECT_EQ(single, 0.1f);
}

}  // namespace
