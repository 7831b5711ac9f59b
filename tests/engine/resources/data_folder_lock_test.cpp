#include "engine/resources/data_folder_lock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/temp_dir.h"
#include "engine/core/atomic_file.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;

constexpr const char* LOCK_FILE = "game.lock";

std::string read(const fs::path& file) {
    std::string bytes, error;
    engine::read_whole_file(file, bytes, error);
    return bytes;
}

TEST(DataFolderLockTest, OneHolderAtATimeAndARefusedCallerChangesNothing) {
    testing_support::TempDir dir;
    const fs::path lock_file = dir.path() / LOCK_FILE;
    std::optional<DataFolderLock> first = DataFolderLock::take(dir.path(), LOCK_FILE);
    ASSERT_TRUE(first->held()) << first->error();
    EXPECT_EQ(read(lock_file), std::to_string(::getpid()) + "\n");

    // flock locks belong to the open file, so a second take in this process is refused like another game.
    const DataFolderLock moved = std::move(*first);
    const DataFolderLock second = DataFolderLock::take(dir.path(), LOCK_FILE);
    EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::InUse);
    EXPECT_EQ(second.holder(), ::getpid());
    EXPECT_EQ(read(lock_file), std::to_string(::getpid()) + "\n");

    first.reset();
    EXPECT_EQ(DataFolderLock::take(dir.path(), LOCK_FILE).outcome(), DataFolderLock::Outcome::InUse)
        << "the moved lock holds";
}

TEST(DataFolderLockTest, TheLockGoesWithItsHolderAndTheNextHolderWritesItsNumberOverALongerOne) {
    testing_support::TempDir dir;
    { const DataFolderLock lock = DataFolderLock::take(dir.path(), LOCK_FILE); }
    std::ofstream(dir.path() / LOCK_FILE) << "123456789012345678\n";
    const DataFolderLock again = DataFolderLock::take(dir.path(), LOCK_FILE);
    EXPECT_TRUE(again.held());
    EXPECT_EQ(read(dir.path() / LOCK_FILE), std::to_string(::getpid()) + "\n");
}

TEST(DataFolderLockTest, ALockFileThatCannotBeOpenedIsAFailureNamingIt) {
    testing_support::TempDir dir;
    const fs::path missing = dir.path() / "missing";
    const fs::path folder_at_name = dir.path() / "folder";
    fs::create_directories(folder_at_name / LOCK_FILE);
    const fs::path link_at_name = dir.path() / "link";
    fs::create_directories(link_at_name);
    std::ofstream(dir.path() / "elsewhere") << "keep";
    fs::create_symlink(dir.path() / "elsewhere", link_at_name / LOCK_FILE);
    for (const fs::path& folder : {missing, folder_at_name, link_at_name}) {
        SCOPED_TRACE(folder.string());
        const DataFolderLock lock = DataFolderLock::take(folder, LOCK_FILE);
        EXPECT_EQ(lock.outcome(), DataFolderLock::Outcome::Failed);
        EXPECT_NE(lock.error().find((folder / LOCK_FILE).string()), std::string::npos) << lock.error();
    }
    EXPECT_EQ(read(dir.path() / "elsewhere"), "keep");
}

}  // namespace
