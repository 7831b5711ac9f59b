#include "engine/core/json_text.h"

#include <algorithm>

namespace engine {
namespace {

// Reads the text without building anything, to learn where the first error is: the library names the
// place of a syntax error but not of a number it cannot hold.
class ErrorLocator : public nlohmann::json_sax<Json> {
public:
    bool found = false;
    std::size_t token_start = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) override {
        found = true;
        token_start = at - std::min(at, token.size());
        token_size = std::min(at, token.size());
        overflow = e.id == NUMBER_OVERFLOW;
        return false;
    }

    // The library's error id for a number it cannot hold.
    static constexpr int NUMBER_OVERFLOW = 406;
    std::size_t token_size = 0;
    bool overflow = false;
};

}  // namespace

std::string text_place(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1);
}

std::optional<Json> parse_json(std::string_view text, std::string& error) {
    error.clear();
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Its message already names the line and column.
        error = e.what();
    } catch (const Json::exception& e) {
        ErrorLocator locator;
        Json::sax_parse(text, &locator);
        error = locator.found ? text_place(text, locator.token_start) + ": " + e.what() : e.what();
    }
    return std::nullopt;
}

std::optional<Json> parse_json_tolerating_overflow(std::string_view text, std::string& error,
                                                   std::vector<std::string>& overflowed) {
    std::string mended;
    std::string_view current = text;
    // Each pass replaces one overflowing number; a text of nothing but such numbers still ends.
    for (;;) {
        std::optional<Json> json = parse_json(current, error);
        if (json) return json;
        ErrorLocator locator;
        Json::sax_parse(current, &locator);
        if (!locator.found || !locator.overflow || locator.token_size == 0) return std::nullopt;
        std::string next(current.substr(0, locator.token_start));
        overflowed.emplace_back(current.substr(locator.token_start, locator.token_size));
        next += "null";
        next += current.substr(locator.token_start + locator.token_size);
        mended = std::move(next);
        current = mended;
    }
}

}  // namespace engine
