#include "presentation/tween/detail/composite_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/float_chars.h"

namespace tween_detail {
namespace {

// The digits of a whole number with "," every three from the right.
std::string grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string number_format(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale);  // halves away from zero
    std::string body;
    if (rounded < 1e19) {
        const auto units = static_cast<uint64_t>(rounded);
        const auto factor = static_cast<uint64_t>(scale);
        body = grouped(std::to_string(units / factor));
        if (decimals > 0) {
            std::string fraction = std::to_string(units % factor);
            body += '.' + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
        }
    } else {
        // Too large for 64 bits: every digit of the (binary) value, grouped the same way.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
        std::string text = buffer;
        const size_t point = text.find('.');
        body = grouped(text.substr(0, point));
        if (point != std::string::npos) body += text.substr(point);
    }
    return (value < 0 && rounded != 0.0) ? "-" + body : body;
}

std::string plain(double value, bool whole_number) {
    if (whole_number || (std::trunc(value) == value && std::fabs(value) < 1e15))
        return std::to_string(static_cast<int64_t>(value));
    if (!std::isfinite(value)) return number_format(value, 0);
    char buffer[64];
    const auto [end, ec] = engine::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// The text for one placeholder body ("0" or "0:n0"), or nothing when it is not supported.
std::optional<std::string> placeholder(std::string_view body, double value, bool whole_number) {
    if (body == "0") return plain(value, whole_number);
    if (body.size() < 3 || body.substr(0, 2) != "0:" || (body[2] != 'n' && body[2] != 'N')) return std::nullopt;
    const std::string_view precision = body.substr(3);
    if (precision.empty()) return number_format(value, 2);
    if (precision.size() != 1 || precision[0] < '0' || precision[0] > '9') return std::nullopt;
    return number_format(value, precision[0] - '0');
}

}  // namespace

bool format_composite(std::string_view format, double value, bool whole_number, std::string& out) {
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' || c == '}') {
            if (i + 1 < format.size() && format[i + 1] == c) {
                text += c;
                ++i;
                continue;
            }
            if (c == '}') return false;
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) return false;
            const std::optional<std::string> part =
                placeholder(format.substr(i + 1, close - i - 1), value, whole_number);
            if (!part) return false;
            text += *part;
            i = close;
            continue;
        }
        text += c;
    }
    out = std::move(text);
    return true;
}

}  // namespace tween_detail
