// The window paths live in a module of their own: a headless run loads no SDL library, a screenshot run
// opens the module (and SDL with it), and the module is found in the build tree and in an installed prefix.
// The browser build has no modules: the page links the window paths in.
#ifndef __EMSCRIPTEN__
#include "app/launch/window_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

// The libraries the dynamic loader opened for `args`, as LD_DEBUG=libs names them.
std::string loaded_libraries(const std::string& args) {
    const testing_support::ProcessRun run = testing_support::run_process(
        "env -u DISPLAY LD_DEBUG=libs " + std::string(FANGWICK_GAME_PATH) + " " + args + " 2>&1 | grep 'calling init'");
    return run.output;
}

TEST(HeadlessRunTest, AHeadlessRunLoadsNoSdlAndAScreenshotRunDoes) {
    testing_support::TempDir dir;
    const std::string headless = loaded_libraries("--headless --frames 1 --data-dir " + dir.str());
    EXPECT_NE(headless.find("libsqlite3"), std::string::npos) << headless;  // the log is read
    EXPECT_EQ(headless.find("SDL"), std::string::npos) << headless;
    const std::string shot =
        loaded_libraries("--screenshot " + (dir.path() / "shot.png").string() + " --frames 1 --data-dir " + dir.str());
    EXPECT_NE(shot.find(app::WINDOW_MODULE_FILE), std::string::npos) << shot;
    EXPECT_NE(shot.find("libSDL2-2.0"), std::string::npos) << shot;
}

TEST(WindowModuleTest, FoundBesideTheExecutableThenInTheInstalledPrefix) {
    testing_support::TempDir dir;
    const auto bin = dir.path() / "bin";
    const auto installed = dir.path() / "lib" / "fangwick" / app::WINDOW_MODULE_FILE;
    std::filesystem::create_directories(bin);
    // Neither there: the one beside is named, so the error says where it was looked for first.
    EXPECT_EQ(app::window_module_path(bin), bin / app::WINDOW_MODULE_FILE);
    std::filesystem::create_directories(installed.parent_path());
    std::ofstream(installed) << "";
    EXPECT_EQ(app::window_module_path(bin), installed);
    std::ofstream(bin / app::WINDOW_MODULE_FILE) << "";
    EXPECT_EQ(app::window_module_path(bin), bin / app::WINDOW_MODULE_FILE);
    // An executable outside a bin folder has no prefix to look in.
    const auto other = dir.path() / "other";
    std::filesystem::create_directories(other);
    EXPECT_EQ(app::window_module_path(other), other / app::WINDOW_MODULE_FILE);
}

}  // namespace

#endif  // __EMSCRIPTEN__
