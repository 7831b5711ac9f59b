#include "engine/platform/link_filter.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {
constexpr size_t MAX_LINK_LENGTH = 2048;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

bool is_allowed_link(std::string_view url, std::string& reason) {
    if (url.empty()) {
        reason = "the link is empty";
        return false;
    }
    if (url.size() > MAX_LINK_LENGTH) {
        reason = "the link is longer than " + std::to_string(MAX_LINK_LENGTH) + " characters";
        return false;
    }
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            reason = "the link contains whitespace or a control character";
            return false;
        }
        if (c >= 0x80) {
            reason = "the link contains characters outside ASCII (they must be percent-encoded)";
            return false;
        }
        if (std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos) {
            reason = std::string("the link contains '") + ch + "', which links must escape";
            return false;
        }
    }
    const size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon);
    bool scheme_ok =
        colon != std::string_view::npos && !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0]));
    for (const char c : scheme)
        scheme_ok = scheme_ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
    if (!scheme_ok) {
        reason = "the link has no scheme";
        return false;
    }
    const std::string name = lower(scheme);
    const std::string_view rest = url.substr(colon + 1);
    if (name == "http" || name == "https") {
        if (rest.substr(0, 2) != "//") {
            reason = "a web link must start with " + name + "://";
            return false;
        }
        const std::string_view after = rest.substr(2);
        const size_t end = after.find_first_of("/?#");
        std::string_view authority = after.substr(0, end);
        if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
        if (authority.empty() || authority[0] == ':') {
            reason = "the web link has no host";
            return false;
        }
        return true;
    }
    if (name == "mailto") {
        if (rest.empty() || rest[0] == '?') {
            reason = "the mail link has no address";
            return false;
        }
        return true;
    }
    reason = "links of scheme \"" + name + "\" are not opened (only http, https and mailto)";
    return false;
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace engine
