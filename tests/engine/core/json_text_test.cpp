// Parsing outside JSON: every error of the JSON library comes back as a message with its place.
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
