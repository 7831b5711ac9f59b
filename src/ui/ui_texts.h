#pragma once
// UITexts: the words the interface shows a parent, in the player's language. One table per language in
// the package (resources/Data/Texts/<code>.json, key -> text), English behind every key a language lacks,
// so a label is never empty. Keys are the interface's own names ("GDPR.AcceptButton").
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Vesper::World {

class UITexts {
public:
    // The languages the game is written in (pt: as in Brazil); English first, and the fallback.
    static constexpr std::array<std::string_view, 10> LANGUAGES{"en", "de", "fr", "es", "it",
                                                                "pt", "nl", "pl", "tr", "sv"};
    static constexpr std::string_view ENGLISH = "en";

    using Table = std::map<std::string, std::string, std::less<>>;

    static bool is_language(std::string_view code);
    // The table file of `code` under the package's resources folder.
    static std::filesystem::path table_path(const std::filesystem::path& resources_dir, std::string_view code);
    // The table in `path`: a JSON object of texts. nullopt with `error` naming the file when it cannot be
    // read or is not such an object; entries that are not text, or empty, are left out with `error` naming them.
    static std::optional<Table> read_table(const std::filesystem::path& path, std::string& error);

    // Reads English and `code` from the package's resources folder. An unknown code, or a table that
    // cannot be read, is logged and leaves the language English.
    void load(const std::filesystem::path& resources_dir, std::string_view code);
    bool loaded() const { return _loaded; }
    // The language in use: one of LANGUAGES.
    const std::string& language() const { return _language; }

    // The text of `key` in the language; else the English one (said once per key in debug builds); else,
    // logged once as an error, the key itself.
    const std::string& get(std::string_view key);

    // The live game's texts, read in English from the package first if nothing was loaded.
    static UITexts& current();
    // current().get(key).
    static std::string text(std::string_view key);

private:
    std::string _language{ENGLISH};
    Table _texts;
    Table _english;
    std::set<std::string, std::less<>> _reported;
    bool _loaded = false;
};

}  // namespace Vesper::World
