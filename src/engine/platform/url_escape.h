#pragma once
// URL escaping of a query value: ASCII letters, digits and the unreserved marks "-", "_", "." and "~" stay
// as they are, a space becomes "+", and every other byte (UTF-8 bytes of non-ASCII letters included)
// becomes "%XX" with upper-case hex digits.
#include <string>
#include <string_view>

namespace engine {

std::string url_escape(std::string_view text);

}  // namespace engine
