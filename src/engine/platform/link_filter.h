#pragma once
// Which outside links the game may open: http, https and mailto links of printable ASCII only (no
// whitespace, no control characters, none of the characters links must escape). Everything else is refused.
#include <string>
#include <string_view>

namespace engine {

// True when `url` may be opened; otherwise false with `reason` saying why.
bool is_allowed_link(std::string_view url, std::string& reason);

// `text` with every byte outside printable ASCII shown as \xNN, for log lines.
std::string printable(std::string_view text);

}  // namespace engine
