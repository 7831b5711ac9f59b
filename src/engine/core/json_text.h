#pragma once
// Parsing JSON text from outside (files, databases, scripts) at one boundary: every error of the JSON
// library, whatever its kind, comes back as a message with its place in the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// The JSON value of `text`, or nullopt with `error` saying what is wrong and where ("line 3, column 14:
// number overflow parsing '1e309'"). Never throws.
std::optional<Json> parse_json(std::string_view text, std::string& error);

// As parse_json, except that a number too large for a double (1e309) does not sink the whole text: it is
// read as null, and its text is added to `overflowed`, so a caller can drop that one value and keep the rest.
std::optional<Json> parse_json_tolerating_overflow(std::string_view text, std::string& error,
                                                   std::vector<std::string>& overflowed);

// "line L, column C" of the byte at `offset` of `text` (both counted from 1).
std::string text_place(std::string_view text, std::size_t offset);

}  // namespace engine
