// The device's language: locale names as language tags, the POSIX variables in their order of precedence,
// and the match against the languages a program has (language and region first, then language alone).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device_language.h"

namespace {

TEST(DeviceLanguageTest, LocaleNamesBecomeLanguageTags) {
    const std::vector<std::pair<std::string, std::string>> cases{{"fr_FR.UTF-8", "fr-FR"},
                                                                 {"pt_BR", "pt-BR"},
                                                                 {"sv_SE@euro", "sv-SE"},
                                                                 {"de", "de"},
                                                                 {"DE-at", "de-AT"},
                                                                 {"zh-Hant-TW", "zh"},
                                                                 {"es-419", "es"},
                                                                 {"tr_TR.ISO-8859-9", "tr-TR"},
                                                                 {"C", ""},
                                                                 {"C.UTF-8", ""},
                                                                 {"POSIX", ""},
                                                                 {"", ""},
                                                                 {"../../etc", ""},
                                                                 {"en_US.UTF-8", "en-US"}};
    for (const auto& [name, tag] : cases) EXPECT_EQ(engine::language_tag(name), tag) << name;
}

TEST(DeviceLanguageTest, TheFirstSetVariableOfLcAllLcMessagesAndLangDecides) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> languages;
    };
    const std::vector<Case> cases{
        {{{"LANG", "fr_FR.UTF-8"}}, {"fr-FR"}},
        {{{"LC_MESSAGES", "sv_SE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, {"sv-SE"}},
        {{{"LC_ALL", "pl_PL.UTF-8"}, {"LC_MESSAGES", "sv_SE"}, {"LANG", "fr_FR"}}, {"pl-PL"}},
        // An empty variable counts as unset; a set one that names no language ends the search.
        {{{"LC_ALL", ""}, {"LANG", "de_DE"}}, {"de-DE"}},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const auto lookup = [&](const char* name) -> const char* {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::environment_languages(lookup), c.languages)
            << (c.languages.empty() ? "none" : c.languages.front());
    }
}

TEST(DeviceLanguageTest, TheFirstWantedLanguageThatIsAvailableWinsByRegionThenLanguage) {
    constexpr std::array<std::string_view, 4> available{"en", "pt", "de-CH", "de"};
    struct Case {
        std::vector<std::string> wanted;
        std::string chosen;
    };
    const std::vector<Case> cases{
        {{"pt-PT"}, "pt"},                 // the language where the region is not there
        {{"de-CH"}, "de-CH"},              // the region where it is
        {{"de-AT"}, "de-CH"},              // else the first of the language
        {{"ja-JP", "nl", "pt-BR"}, "pt"},  // the first wanted one that is there, in order
        {{"xx", "C"}, "en"},               // none: the fallback
        {{}, "en"},
        {{"PT_br.utf8"}, "pt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::choose_language(c.wanted, available, "en"), c.chosen)
            << (c.wanted.empty() ? "nothing" : c.wanted.front());
}

}  // namespace
