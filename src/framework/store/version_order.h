#pragma once
// The order of dotted version strings ("0.9" < "0.10" < "1.0.1"), by which an installed database is found
// older than the application.
#include <compare>
#include <string_view>

namespace Vesper {

// Compares part by part, split at '.'. Parts of digits compare by value ("010" == "10"); a missing or empty
// part counts as 0, so "1.1" == "1.1.0". A part that is not all digits sorts after every number and
// compares with another such part as text.
std::strong_ordering compare_versions(std::string_view a, std::string_view b);

}  // namespace Vesper
