// The outside-link filter on any bytes: it must never crash, and a link it lets through must keep the
// promises the platform relies on (scheme http, https or mailto; printable ASCII only, none of the
// characters links must escape). The log form of the text must be printable.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/link_filter.h"
#include "support/fuzz_support.h"

namespace {

std::string lower_scheme(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':')));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

void check_allowed(std::string_view url) {
    const std::string scheme = lower_scheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        fuzz_support::fail("allowed a link of another scheme");
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) fuzz_support::fail("allowed a link with a byte outside printable ASCII");
        if (std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos)
            fuzz_support::fail("allowed a link with a character links must escape");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (engine::is_allowed_link(url, reason))
        check_allowed(url);
    else if (reason.empty())
        fuzz_support::fail("refused a link without a reason");
    for (const char ch : engine::printable(url))
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F)
            fuzz_support::fail("the printable form holds a byte outside printable ASCII");
    return 0;
}
