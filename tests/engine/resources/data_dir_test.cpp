#include "engine/resources/data_dir.h"

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/context/engine_context.h"

using namespace engine;

namespace {

TEST(DataDirTest, FirstUsableSourceWins) {
    struct Case {
        DataDirSources sources;
        const char* expected;
    };
    const Case cases[] = {
        {{"/flag", "/env", "/xdg", "/home/u"}, "/flag"},
        {{"", "/env", "/xdg", "/home/u"}, "/env"},
        {{"", "", "/xdg", "/home/u"}, "/xdg/fangwick"},
        {{"", "", "relative/xdg", "/home/u"}, "/home/u/.local/share/fangwick"},  // a relative XDG path is ignored
        {{"", "", "", "/home/u"}, "/home/u/.local/share/fangwick"},
        {{"", "", "", ""}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_data_dir(c.sources, "fangwick"), std::filesystem::path(c.expected));
    // Without the app's name only the folders given outright are used.
    EXPECT_EQ(resolve_data_dir({"", "/env", "/xdg", "/home/u"}, ""), std::filesystem::path("/env"));
    EXPECT_EQ(resolve_data_dir({"", "", "/xdg", "/home/u"}, ""), std::filesystem::path());
}

TEST(DataDirTest, TheFolderIsCreatedWhenMissing) {
    const EngineContext context;
    testing_support::TempDir temp;
    const auto dir = temp.path() / "a" / "b";
    set_data_dir(dir);
    EXPECT_EQ(data_dir(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    set_data_dir({});
}

}  // namespace
