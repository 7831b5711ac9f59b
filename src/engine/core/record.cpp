#include "engine/core/record_codec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/float_chars.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace engine::detail {

namespace {

void log_not_an_object(std::string_view text, std::string_view reason) {
    constexpr size_t SHOWN = 60;
    std::string shown(text.substr(0, SHOWN));
    if (text.size() > SHOWN) shown += "...";
    log::error("Record JSON ignored (" + std::string(reason) + "): " + shown);
}

}  // namespace

Json float_to_json(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; a record never needs them
    char buffer[32];
    auto result = engine::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

std::string dump_record(const Json& json, bool pretty) { return json.dump(pretty ? 4 : -1); }

bool parse_record_object(std::string_view text, Json& out) {
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        log_not_an_object(text, "malformed JSON");
        return false;
    }
    if (!out.is_object()) {
        log_not_an_object(text, "not a JSON object");
        return false;
    }
    return true;
}

bool parse_record_object_tolerating_overflow(std::string_view text, Json& out, std::vector<std::string>& overflowed) {
    std::string error;
    std::optional<Json> json = parse_json_tolerating_overflow(text, error, overflowed);
    if (!json) {
        log_not_an_object(text, "malformed JSON");
        return false;
    }
    if (!json->is_object()) {
        log_not_an_object(text, "not a JSON object");
        return false;
    }
    out = std::move(*json);
    return true;
}

void log_number_out_of_range(const Json& number, std::string_view type) {
    log::error("Record field ignored: " + number.dump() + " does not fit a " + std::string(type));
}

}  // namespace engine::detail
