// Two games started on one data folder: the first one plays, the second says the folder is in use and
// leaves with status 3 without touching a file; no launch is lost and nothing is reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/boot/data_folder.h"
#include "common/process.h"
#include "common/temp_dir.h"
#include "data_folder_fixture.h"
#include "engine/core/atomic_file.h"
#include "engine/resources/data_folder_lock.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BackgroundProcess;
using testing_support::play;
using testing_support::session_number;

std::string game_command(const fs::path& data, const std::string& frames) {
    return std::string(FANGWICK_GAME_PATH) + " --headless --frames " + frames + " --data-dir " + data.string() +
           " --package " + FANGWICK_TEST_PACKAGE_DIR;
}

// Watches the lock file rather than trying the lock, which would race the game for it.
bool wait_until_held_by(const fs::path& data, pid_t game) {
    const std::string holder = std::to_string(game) + "\n";
    for (int attempt = 0; attempt < 2000; ++attempt) {
        std::string text, error;
        if (engine::read_whole_file(data / app::APP_IDENTITY.lock_file_name(), text, error) && text == holder)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(OneGamePerFolderTest, ASecondGameSaysTheFolderIsInUseAndTouchesNothing) {
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    ASSERT_EQ(play(data).status, 0);
    BackgroundProcess first(game_command(data, "1000000"), dir.path() / "first.log");
    ASSERT_TRUE(wait_until_held_by(data, first.pid()));
    // Compare the folder only once the first game has booted and saved its launch.
    for (int attempt = 0; attempt < 2000 && session_number(data) != 2; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(session_number(data), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto before = testing_support::folder_contents(data);

    const fs::path report = dir.path() / "report.json";
    const testing_support::ProcessRun second = play(data, "--report " + report.string());
    EXPECT_EQ(second.status, 3);
    EXPECT_EQ(second.output.rfind(
                  "fangwick: the data folder " + data.string() + " is in use by another running game (process ", 0),
              0u)
        << second.output;
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    EXPECT_FALSE(fs::exists(report));
    EXPECT_EQ(testing_support::folder_contents(data), before);
}

TEST(OneGamePerFolderTest, GamesStartedTogetherNeverLoseALaunchNorCollideOnTheFirstCopy) {
    testing_support::TempDir dir;
    const fs::path data = dir.path() / "data";
    int played = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::unique_ptr<BackgroundProcess>> games;
        for (int game = 0; game < 3; ++game)
            games.push_back(std::make_unique<BackgroundProcess>(
                game_command(data, "200"), dir.path() / ("game-" + std::to_string(game) + ".log")));
        for (auto& game : games) {
            const testing_support::ProcessRun run = game->wait();
            EXPECT_TRUE(run.status == 0 || run.status == 3) << run.output;
            EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
            played += run.status == 0;
        }
    }
    EXPECT_EQ(session_number(data), played);
}

}  // namespace
