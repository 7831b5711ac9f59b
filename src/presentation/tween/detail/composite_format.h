#pragma once
// The composite format of a counter label: one argument, placed by "{0}" or "{0:n0}".
//
// Supported: literal text; "{{" and "}}" for braces; "{0}" (the number as it is: whole numbers without a
// point, others in their shortest exact form); "{0:nK}" or "{0:NK}" (K = 0..9 decimals, 2 when left out):
// "," between groups of three digits, "." before the decimals, halves rounded away from zero, and no
// minus sign on a result that rounds to zero. Anything else (another index, alignment, another format
// letter, an unmatched brace) is not supported: the call returns false and `out` is left unchanged.
#include <cstdint>
#include <string>
#include <string_view>

namespace tween_detail {

bool format_composite(std::string_view format, double value, bool whole_number, std::string& out);

// Convenience forms: the argument as a 32-bit integer or a float.
inline bool format_composite(std::string_view format, int32_t value, std::string& out) {
    return format_composite(format, static_cast<double>(value), true, out);
}
inline bool format_composite(std::string_view format, float value, std::string& out) {
    return format_composite(format, static_cast<double>(value), false, out);
}

}  // namespace tween_detail
