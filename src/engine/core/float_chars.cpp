#include "engine/core/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::detail {

namespace {

std::to_chars_result copy_out(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);  // no terminator, as std::to_chars writes none
    return {first + text.size(), std::errc{}};
}

bool reads_back(const char* text, double value, bool single) {
    return single ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
}

// The fewest significant digits that read back as `value` (finite, positive) and the decimal exponent of
// the first of them.
void shortest_digits(double value, bool single, std::string& digits, int& exponent) {
    const int most = single ? 9 : 17;
    char buffer[64];
    for (int precision = 1; precision <= most; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (precision == most || reads_back(buffer, value, single)) break;
    }
    const char* e = std::strchr(buffer, 'e');
    digits.clear();
    for (const char* c = buffer; c != e; ++c) {
        if (*c != '.') digits += *c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(e + 1);
}

std::string scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

// A whole number is written with all its digits, exact (123456704 for the float nearest 123456700).
std::string fixed(const std::string& digits, int exponent, double value) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent >= count - 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    const size_t point = static_cast<size_t>(exponent) + 1;
    return digits.substr(0, point) + "." + digits.substr(point);
}

template <class F>
std::from_chars_result parse(const char* first, const char* last, F& value) {
    // Neither white space nor a plus sign is taken, and "0x..." reads as the 0 before the x.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const size_t x = static_cast<size_t>(digits - first) + 1;
    if (text.size() > x && text[x - 1] == '0' && (text[x] == 'x' || text[x] == 'X')) text.resize(x);
    char* end = nullptr;
    errno = 0;
    const F parsed = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(text.c_str(), &end))
                                                : static_cast<F>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc{}};
}

}  // namespace

std::to_chars_result shortest_to_chars(char* first, char* last, double value, bool single) {
    if (std::isnan(value)) return copy_out(first, last, std::signbit(value) ? "-nan" : "nan");
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return copy_out(first, last, sign + "inf");
    if (value == 0.0) return copy_out(first, last, sign + "0");
    std::string digits;
    int exponent = 0;
    shortest_digits(std::fabs(value), single, digits, exponent);
    const std::string as_fixed = fixed(digits, exponent, std::fabs(value));
    const std::string as_scientific = scientific(digits, exponent);
    // The shorter of the two, fixed on a tie.
    return copy_out(first, last, sign + (as_scientific.size() < as_fixed.size() ? as_scientific : as_fixed));
}

std::from_chars_result general_from_chars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::from_chars_result general_from_chars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

}  // namespace engine::detail
