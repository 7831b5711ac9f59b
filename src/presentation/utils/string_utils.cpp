#include "presentation/utils/string_utils.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "engine/core/float_chars.h"

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(char c) { return is_upper(c) || is_lower(c); }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> split_pieces(std::string_view text, char sep, bool skip_empty) {
    std::vector<std::string> pieces;
    for (;;) {
        const size_t at = text.find(sep);
        const std::string_view piece = trimmed(text.substr(0, at));
        if (!skip_empty || !piece.empty()) pieces.emplace_back(piece);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

// Reads the first N comma-separated numbers between the outer brackets of `text`.
template <size_t N>
std::array<float, N> parse_numbers(std::string_view text) {
    auto fail = [&](const char* why) {
        return std::invalid_argument("cannot read " + std::to_string(N) + " numbers from \"" + std::string(text) +
                                     "\": " + why);
    };
    if (text.size() < 2) throw fail("too short");
    const std::vector<std::string> pieces = split_pieces(text.substr(1, text.size() - 2), ',', false);
    if (pieces.size() < N) throw fail("too few pieces");
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        std::string_view piece = pieces[i];
        // A leading plus sign is a valid number that from_chars does not take.
        if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
        const auto [end, error] = engine::from_chars(piece.data(), piece.data() + piece.size(), out[i]);
        if (error != std::errc{} || end != piece.data() + piece.size() || piece.empty())
            throw fail("a piece is not a number");
    }
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> StringUtils::split_by(std::string_view text, char sep, bool skip_empty) {
    if (text.empty()) return std::nullopt;
    return split_pieces(text, sep, skip_empty);
}

void StringUtils::split_by(std::string_view text, char sep, std::vector<std::string>& list, bool skip_empty) {
    if (text.empty()) return;
    list = split_pieces(text, sep, skip_empty);
}

engine::Vec3 StringUtils::ParseVector3(std::string_view fromString) {
    const auto n = parse_numbers<3>(fromString);
    return {n[0], n[1], n[2]};
}

engine::Quat StringUtils::ParseQuaternion(std::string_view fromString) {
    const auto n = parse_numbers<4>(fromString);
    return {n[0], n[1], n[2], n[3]};
}

std::string StringUtils::SplitByCapitalLetters(std::string_view s) {
    // Every boundary between two characters is tested once; a boundary that meets several of the rules
    // still gets a single space.
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0) {
            const char before = s[i - 1];
            const char at = s[i];
            const bool word_after_capitals = is_upper(before) && is_upper(at) && i + 1 < s.size() && is_lower(s[i + 1]);
            const bool capital_after_other = !is_upper(before) && is_upper(at);
            const bool letter_before_other = is_letter(before) && !is_letter(at);
            if (word_after_capitals || capital_after_other || letter_before_other) out.push_back(' ');
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string StringUtils::TrimEnd(std::string_view source, std::string_view value) {
    // An empty suffix removes nothing.
    if (value.empty() || !source.ends_with(value)) return std::string(source);
    return std::string(source.substr(0, source.size() - value.size()));
}

std::string StringUtils::ReplaceAt(const std::string& input, int index, char newChar) {
    if (index < 0 || static_cast<size_t>(index) >= input.size())
        throw std::out_of_range("ReplaceAt: index " + std::to_string(index) + " outside \"" + input + "\"");
    std::string out = input;
    out[static_cast<size_t>(index)] = newChar;
    return out;
}

std::string_view StringUtils::trim(std::string_view text) { return trimmed(text); }

std::string StringUtils::remove_all(std::string_view text, std::string_view what) {
    if (what.empty()) return std::string(text);
    std::string kept;
    kept.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
        kept.append(text, from, at - from);
        from = at + what.size();
    }
    kept.append(text.substr(from));
    return kept;
}
