// The interface's words: a language's table with English behind every key it lacks, English when a
// language is unknown or its table cannot be read (said once, naming the file), the key itself, never an
// empty label, when no table has it; and the packaged tables and the desktop entry agree with English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "ui/ui_texts.h"

namespace {

using Vesper::World::UITexts;

class UITextsTest : public ::testing::Test {
protected:
    void write(const std::string& code, const std::string& json) {
        const std::filesystem::path path = UITexts::table_path(dir.path(), code);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << json;
    }
    testing_support::TempDir dir;
};

TEST_F(UITextsTest, AMissingKeyFallsBackToEnglishAndAKeyNoTableHasShowsItselfOnce) {
    write("en", R"({"GDPR.AcceptButton": "Accept", "ExitPopup.Question": "Leave the surgery?"})");
    write("de", R"({"GDPR.AcceptButton": "Akzeptieren", "ExitPopup.Question": "", "Loading": 3})");
    engine::log::Capture log;
    UITexts texts;
    texts.load(dir.path(), "de");
    EXPECT_EQ(texts.language(), "de");
    EXPECT_EQ(texts.get("GDPR.AcceptButton"), "Akzeptieren");
    // An empty text would be an empty label: English instead.
    EXPECT_EQ(texts.get("ExitPopup.Question"), "Leave the surgery?");
    EXPECT_TRUE(log.contains("de.json: left out \"ExitPopup.Question\" (empty), \"Loading\" (not a text)"));
    log.clear();
    EXPECT_EQ(texts.get("Notice.Missing"), "Notice.Missing");
    EXPECT_EQ(texts.get("Notice.Missing"), "Notice.Missing");
    EXPECT_EQ(log.count("no text \"Notice.Missing\" in any language"), 1);
}

TEST_F(UITextsTest, AnUnknownLanguageOrATableThatCannotBeReadLeavesEnglish) {
    write("en", R"({"GDPR.AcceptButton": "Accept"})");
    write("fr", R"({"GDPR.AcceptButton": "Accepter")");
    write("sv", R"(["Godkänn"])");
    const std::map<std::string, std::string> cases{
        {"xx", "no language \"xx\""}, {"pl", "pl.json"}, {"fr", "fr.json"}, {"sv", "sv.json: not an object"}};
    for (const auto& [code, message] : cases) {
        SCOPED_TRACE(code);
        engine::log::Capture log;
        UITexts texts;
        texts.load(dir.path(), code);
        EXPECT_EQ(texts.language(), "en");
        EXPECT_EQ(texts.get("GDPR.AcceptButton"), "Accept");
        EXPECT_EQ(log.count(message), 1);
    }
}

// The packaged tables: each has every English key and no other, so none falls back by a typing slip.
TEST(PackagedTextsTest, EveryLanguageHasEveryEnglishKeyAndTheDesktopEntryCarriesItsComment) {
    const std::filesystem::path resources = std::filesystem::path(FANGWICK_TEST_PACKAGE_DIR) / "resources";
    std::string error;
    const std::optional<UITexts::Table> english =
        UITexts::read_table(UITexts::table_path(resources, UITexts::ENGLISH), error);
    ASSERT_TRUE(english) << error;
    std::set<std::string> english_keys;
    for (const auto& [key, text] : *english) english_keys.insert(key);

    std::ifstream desktop(std::filesystem::path(FANGWICK_SOURCE_DIR) / "packaging" / "fangwick.desktop");
    std::map<std::string, std::string> entry;
    for (std::string line; std::getline(desktop, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos)
            entry[line.substr(0, equals)] = line.substr(equals + 1);
    ASSERT_FALSE(entry.empty());

    for (std::string_view code : UITexts::LANGUAGES) {
        SCOPED_TRACE(std::string(code));
        error.clear();
        const std::optional<UITexts::Table> table = UITexts::read_table(UITexts::table_path(resources, code), error);
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(error, "");
        std::set<std::string> keys;
        for (const auto& [key, text] : *table) keys.insert(key);
        EXPECT_EQ(keys, english_keys);
        // The entry names locales as POSIX does; our Portuguese is Brazil's.
        const std::string locale = code == "pt" ? "pt_BR" : std::string(code);
        const std::string comment = code == UITexts::ENGLISH ? "Comment" : "Comment[" + locale + "]";
        EXPECT_EQ(entry[comment], table->at("Desktop.Comment"));
    }
}

}  // namespace
