#pragma once
// StringUtils: splitting, parsing vectors, spacing out capitalised words, and small text edits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class StringUtils {
public:
    // `text` split at every `sep`, each piece trimmed of white space; with `skip_empty` the empty pieces
    // are dropped. None (not an empty list) for an empty text.
    static std::optional<std::vector<std::string>> split_by(std::string_view text, char sep, bool skip_empty);
    // The same into `list` (replacing its contents); an empty text leaves `list` untouched.
    static void split_by(std::string_view text, char sep, std::vector<std::string>& list, bool skip_empty);

    // "(1.5, 2, -3)": the first and last characters dropped, the first three comma-separated numbers read.
    // std::invalid_argument (naming the text) for too few pieces or a piece that is not a number.
    static engine::Vec3 ParseVector3(std::string_view fromString);
    // The same with four numbers, in the order x, y, z, w.
    static engine::Quat ParseQuaternion(std::string_view fromString);

    // One space between the words of a capitalised name: "HelloWorld" -> "Hello World", "XMLParser" ->
    // "XML Parser", "Level2" -> "Level 2". Spaces go before a capital that follows a non-capital, before
    // the capital that starts a word after a run of capitals, and after a letter followed by a non-letter.
    static std::string SplitByCapitalLetters(std::string_view s);

    // `source` without its suffix `value` (removed once), or unchanged when it does not end with it.
    static std::string TrimEnd(std::string_view source, std::string_view value);

    // `text` without white space at either end.
    static std::string_view trim(std::string_view text);
    // `text` with every occurrence of `what` removed, in one left-to-right pass (so removing can join the
    // text around it into a new occurrence, which stays).
    static std::string remove_all(std::string_view text, std::string_view what);

    // A copy of `input` with the character at `index` replaced; std::out_of_range outside the text.
    static std::string ReplaceAt(const std::string& input, int index, char newChar);
};
