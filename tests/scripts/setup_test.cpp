// scripts/setup installs by purpose: playing in a window needs no browser toolchain, and only the browser
// build and CI install it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/process.h"

namespace {

// --list has the script print package names for the tests to read. purposes goes into the command
// as it stands, so "test web" becomes two arguments and an empty string none. 2>&1 brings error
// text into the output, where the unknown purpose is looked for.
testing_support::ProcessRun packages_for(const std::string& purposes) {
    return testing_support::run_process(std::string(FANGWICK_SOURCE_DIR) + "/scripts/setup --list " + purposes +
                                        " 2>&1");
}

// Matches a whole line, or a line that goes on with @ after the name, so npm is not found inside a
// longer name. The newline put in front lets the first line match too.
bool lists(const std::string& output, const std::string& package) {
    return ("\n" + output).find("\n" + package + "\n") != std::string::npos ||
           ("\n" + output).find("\n" + package + "@") != std::string::npos;
}

TEST(SetupTest, EachPurposeListsWhatItNeedsAndPlayingNeedsNoBrowserToolchain) {
    const char* browser[] = {"emscripten", "chromium", "nodejs", "npm", "playwright-core"};
    struct Case {
        const char* purposes;
        std::vector<const char*> with;
        bool browser_toolchain;
    };
    const Case cases[] = {
        {"play", {"libsdl2-dev", "libsdl2-mixer-dev", "sox", "librsvg2-bin", "cmake"}, false},
        {"test", {"libsdl2-dev", "libgtest-dev", "libbenchmark-dev", "xvfb"}, false},
        {"web", {"libsdl2-dev", "tcl"}, true},
        {"test web", {"libgtest-dev", "emscripten"}, true},
        {"", {"libgtest-dev", "clang-tidy", "clang-format"}, true},  // CI's: everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purposes);
        const testing_support::ProcessRun run = packages_for(c.purposes);
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* package : c.with) EXPECT_TRUE(lists(run.output, package)) << package << "\n" << run.output;
        // The comparison works both ways: play fails if one browser package slips in, and web
        // fails if one is missing.
        for (const char* package : browser) EXPECT_EQ(lists(run.output, package), c.browser_toolchain) << package;
    }
    const testing_support::ProcessRun unknown = packages_for("games");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown purpose games"), std::string::npos) << unknown.output;
}

}  // namespace
