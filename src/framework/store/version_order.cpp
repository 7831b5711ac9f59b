#include "framework/store/version_order.h"

#include <algorithm>
#include <cstddef>

namespace Vesper {
namespace {

// The next part of `version` from `at` (moved past its dot); empty once the text is used up.
std::string_view next_part(std::string_view version, std::size_t& at) {
    if (at >= version.size()) return {};
    const std::size_t dot = std::min(version.find('.', at), version.size());
    const std::string_view part = version.substr(at, dot - at);
    at = dot + 1;
    return part;
}

bool is_number(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers of any length, without overflow: fewer significant digits is smaller, then digit by digit.
std::strong_ordering compare_numbers(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

std::strong_ordering compare_parts(std::string_view a, std::string_view b) {
    const bool a_number = is_number(a);  // an empty part is all digits: 0
    const bool b_number = is_number(b);
    if (a_number && b_number) return compare_numbers(a, b);
    if (a_number != b_number) return a_number ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.compare(b) <=> 0;
}

}  // namespace

std::strong_ordering compare_versions(std::string_view a, std::string_view b) {
    std::size_t at_a = 0;
    std::size_t at_b = 0;
    while (at_a < a.size() || at_b < b.size()) {
        const std::strong_ordering order = compare_parts(next_part(a, at_a), next_part(b, at_b));
        if (order != 0) return order;
    }
    return std::strong_ordering::equal;
}

}  // namespace Vesper
