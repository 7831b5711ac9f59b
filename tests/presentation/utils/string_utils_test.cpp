#include "presentation/utils/string_utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Quat;
using engine::Vec3;
using Pieces = std::vector<std::string>;

namespace {

TEST(StringUtils, SplitByTrimsPiecesAndOptionallyDropsEmptyOnes) {
    struct Case {
        std::string text;
        char sep;
        bool skip_empty;
        Pieces pieces;
    };
    const Case cases[] = {
        {" napkin; next;; tweezers ", ';', true, {"napkin", "next", "tweezers"}},
        {" napkin; next;; tweezers ", ';', false, {"napkin", "next", "", "tweezers"}},
        {"drill, 3 ,4", ',', true, {"drill", "3", "4"}},
        {"a;b;", ';', false, {"a", "b", ""}},
        {"a;b;", ';', true, {"a", "b"}},
        {";", ';', false, {"", ""}},
        {";", ';', true, {}},
        {" \t", ';', false, {""}},
        {"no separator", ';', true, {"no separator"}},
    };
    for (const Case& c : cases) {
        const std::optional<Pieces> got = StringUtils::split_by(c.text, c.sep, c.skip_empty);
        ASSERT_TRUE(got.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*got, c.pieces) << '"' << c.text << "\" skip_empty=" << c.skip_empty;
    }
    EXPECT_FALSE(StringUtils::split_by("", ';', true).has_value());
    EXPECT_FALSE(StringUtils::split_by("", ';', false).has_value());
}

TEST(StringUtils, SplitByIntoAListReplacesItUnlessTheTextIsEmpty) {
    Pieces list{"kept"};
    StringUtils::split_by("", ';', list, true);
    EXPECT_EQ(list, Pieces{"kept"});
    StringUtils::split_by("x; y", ';', list, true);
    EXPECT_EQ(list, (Pieces{"x", "y"}));
}

TEST(StringUtils, ParseVector3AndQuaternionReadTheNumbersInsideTheBrackets) {
    EXPECT_EQ(StringUtils::ParseVector3("(1.5, 2, -3)"), (Vec3{1.5f, 2.0f, -3.0f}));
    EXPECT_EQ(StringUtils::ParseVector3("[ +1 ,2e2,  -0.25 ]"), (Vec3{1.0f, 200.0f, -0.25f}));
    EXPECT_EQ(StringUtils::ParseVector3("(1, 2, 3, 4)"), (Vec3{1, 2, 3})) << "extra pieces are ignored";
    EXPECT_EQ(StringUtils::ParseQuaternion("(0, 0, 0.7071068, 0.7071068)"), (Quat{0, 0, 0.7071068f, 0.7071068f}));
}

TEST(StringUtils, ParseRejectsTooFewPiecesAndNonNumbers) {
    for (const std::string bad :
         {"", "(", "()", "(1, 2)", "(1, x, 3)", "(1,,3)", "(1, 2, 3", "(1, 2 3, 4)", "(+, 1, 2)"}) {
        try {
            StringUtils::ParseVector3(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(StringUtils::ParseQuaternion("(1, 2, 3)"), std::invalid_argument);
}

TEST(StringUtils, SplitByCapitalLettersSpacesOutWords) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"HelloWorld", "Hello World"},
        {"XMLParser", "XML Parser"},
        {"Level2", "Level 2"},
        {"getHTTPResponseCode", "get HTTP Response Code"},
        {"ABC", "ABC"},
        {"aB", "a B"},
        {"A1B", "A 1 B"},
        {"my_var", "my _var"},
        {"Tooth12Left", "Tooth 12 Left"},
        {"Hello World", "Hello   World"},  // each rule adds its space next to the existing one
        {"IDs", "I Ds"},                   // a capital followed by a lower-case letter starts a word
        {"x", "x"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtils::SplitByCapitalLetters(in), out) << in;
}

TEST(StringUtils, TrimEndRemovesTheSuffixOnce) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"level_end_end", "_end", "level_end"},
        {"level_start", "_end", "level_start"},
        {"_end", "_end", ""},
        {"end", "_end", "end"},
        {"aaa", "aa", "a"},
        {"name", "", "name"},
    };
    for (const auto& [source, value, out] : cases) EXPECT_EQ(StringUtils::TrimEnd(source, value), out) << source;
}

TEST(StringUtils, ReplaceAtCopiesWithOneCharacterChanged) {
    const std::string input = "tooth";
    EXPECT_EQ(StringUtils::ReplaceAt(input, 0, 'b'), "booth");
    EXPECT_EQ(StringUtils::ReplaceAt(input, 4, 'x'), "tootx");
    EXPECT_EQ(input, "tooth");
    EXPECT_THROW(StringUtils::ReplaceAt(input, 5, 'x'), std::out_of_range);
    EXPECT_THROW(StringUtils::ReplaceAt(input, -1, 'x'), std::out_of_range);
    EXPECT_THROW(StringUtils::ReplaceAt("", 0, 'x'), std::out_of_range);
}

}  // namespace
