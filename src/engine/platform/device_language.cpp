#include "engine/platform/device_language.h"

#include <cctype>

namespace engine {

namespace {

bool all_letters(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view language_of(std::string_view tag) { return tag.substr(0, tag.find('-')); }

bool same(std::string_view a, std::string_view b) { return cased(a, false) == cased(b, false); }

}  // namespace

std::string language_tag(std::string_view locale_name) {
    // language[_territory][.codeset][@modifier], or a browser's language[-region[-...]].
    std::string_view name = locale_name.substr(0, locale_name.find_first_of(".@"));
    const size_t split = name.find_first_of("_-");
    const std::string_view language = name.substr(0, split);
    if (!all_letters(language) || language.size() < 2 || language.size() > 3) return {};
    std::string tag = cased(language, false);
    if (split != std::string_view::npos) {
        std::string_view region = name.substr(split + 1);
        region = region.substr(0, region.find_first_of("_-"));
        // A script subtag ("zh-Hant-TW") or a numeric region says nothing a two-letter code would.
        if (region.size() == 2 && all_letters(region)) tag += "-" + cased(region, true);
    }
    return tag;
}

std::vector<std::string> environment_languages(const std::function<const char*(const char*)>& lookup) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (!value || !*value) continue;
        std::string tag = language_tag(value);
        if (tag.empty()) return {};
        return {std::move(tag)};
    }
    return {};
}

std::string choose_language(std::span<const std::string> wanted, std::span<const std::string_view> available,
                            std::string_view fallback) {
    for (const std::string& raw : wanted) {
        const std::string tag = language_tag(raw);
        if (tag.empty()) continue;
        for (std::string_view code : available)
            if (same(code, tag)) return std::string(code);
        for (std::string_view code : available)
            if (same(language_of(code), language_of(tag))) return std::string(code);
    }
    return std::string(fallback);
}

}  // namespace engine
