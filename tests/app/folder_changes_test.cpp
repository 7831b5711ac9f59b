#include "app/web/folder_changes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const char* text) { std::ofstream(file, std::ios::binary) << text; }

TEST(FolderChangesTest, EachWriteIsSeenOnceAndQuietFramesAreNot) {
    testing_support::TempDir dir;
    write(dir.path() / "game_world_state", "one");
    app::FolderChanges changes(dir.path());
    EXPECT_FALSE(changes.changed()) << "nothing was written since the watch began";

    write(dir.path() / "game_world_state", "three");  // resized
    EXPECT_TRUE(changes.changed());
    EXPECT_FALSE(changes.changed());

    // Same size, a later write time (a save that rewrites a page in place).
    write(dir.path() / "game_world_state", "THREE");
    fs::last_write_time(dir.path() / "game_world_state",
                        fs::last_write_time(dir.path() / "game_world_state") + std::chrono::seconds(2));
    EXPECT_TRUE(changes.changed());

    fs::create_directories(dir.path() / "sub");
    write(dir.path() / "sub" / "prefs.json", "{}");  // a new file, in a folder below
    EXPECT_TRUE(changes.changed());
    fs::rename(dir.path() / "sub" / "prefs.json", dir.path() / "prefs.json");  // same bytes, another name
    EXPECT_TRUE(changes.changed());
    fs::remove(dir.path() / "prefs.json");
    EXPECT_TRUE(changes.changed());
    EXPECT_FALSE(changes.changed());
}

TEST(FolderChangesTest, AMissingFolderReadsAsEmptyUntilItAppears) {
    testing_support::TempDir dir;
    app::FolderChanges changes(dir.path() / "data");
    EXPECT_FALSE(changes.changed());
    fs::create_directories(dir.path() / "data");
    EXPECT_FALSE(changes.changed()) << "an empty folder holds nothing to keep";
    write(dir.path() / "data" / "vesper", "x");
    EXPECT_TRUE(changes.changed());
}

}  // namespace
