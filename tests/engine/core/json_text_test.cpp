// Parsing outside JSON: every error of the JSON library comes back as a message with its place.
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(JsonTextTest, EveryKindOfErrorIsReturnedWithItsPlace) {
    const struct {
        const char* text;
        const char* message_start;  // "" for a text that parses
    } cases[] = {
        {"{\"a\": [1, 2]}", ""},
        // A number no double holds: the library's out_of_range, which names no place of its own.
        {"{\n  \"at\": 1e309}", "line 2, column 9: [json.exception.out_of_range.406] number overflow parsing '1e309'"},
        {"{\"a\": [1, 2}", "[json.exception.parse_error.101] parse error at line 1, column 12"},
        {"", "[json.exception.parse_error.101]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = "stale";
        const std::optional<engine::Json> json = engine::parse_json(c.text, error);
        EXPECT_EQ(json.has_value(), std::string(c.message_start).empty());
        EXPECT_EQ(error.rfind(c.message_start, 0), 0u) << error;
        if (json) {
            EXPECT_EQ(error, "");
        }
    }
}

TEST(JsonTextTest, NumbersTooLargeForADoubleReadAsNullAndTheRestIsKept) {
    const struct {
        const char* text;
        const char* parsed;  // nullptr: still refused
        std::vector<std::string> overflowed;
    } cases[] = {
        {R"({"a": 1e309, "b": 2, "c": [-1E+400, 3]})", R"({"a":null,"b":2,"c":[null,3]})", {"1e309", "-1E+400"}},
        {"1e999", "null", {"1e999"}},
        {R"({"a": 1})", R"({"a":1})", {}},
        // A syntax error is not mended, wherever it is.
        {R"({"a": 1e309, "b": })", nullptr, {"1e309"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        std::vector<std::string> overflowed;
        const std::optional<engine::Json> json = engine::parse_json_tolerating_overflow(c.text, error, overflowed);
        EXPECT_EQ(overflowed, c.overflowed);
        ASSERT_EQ(json.has_value(), c.parsed != nullptr) << error;
        if (json) {
            EXPECT_EQ(json->dump(), c.parsed);
        }
    }
}

}  // namespace
