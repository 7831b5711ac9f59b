// `cmake --install` into a temporary prefix gives a game that runs from there: the installed binary
// finds its package beside it in share/, and the desktop entry and icon are in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

TEST(InstallTest, TheInstalledGameRunsFromItsPrefix) {
    testing_support::TempDir dir;
    const auto prefix = dir.path() / "prefix";
    const testing_support::ProcessRun install = testing_support::run_process(
        "cmake --install " + std::string(FANGWICK_TEST_BINARY_DIR) + " --prefix " + prefix.string() + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "applications" / "fangwick.desktop"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "fangwick.png"));

    const auto shot = dir.path() / "shot.png";
    const testing_support::ProcessRun run = testing_support::run_process(
        "cd / && env -u DISPLAY " + (prefix / "bin" / "fangwick").string() + " --screenshot " + shot.string() +
        " --frames 30 --data-dir " + (dir.path() / "data").string() + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace
