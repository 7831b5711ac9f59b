#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/no_room_for_writes.h"
#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::string bytes, error;
    engine::read_whole_file(file, bytes, error);
    return bytes;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

TEST(AtomicFileTest, ASymlinkPlantedAtTheTempNameIsNeverFollowed) {
    testing_support::TempDir dir;
    const fs::path target = dir.path() / "report.json", victim = dir.path() / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, target.string() + ".tmp");
    std::string error;
    ASSERT_TRUE(engine::write_file_atomically(target, "new", error)) << error;
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(read(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(target.string() + ".tmp"));
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"report.json", "report.json.tmp", "victim"}));
}

TEST(AtomicFileTest, WritersAtTheSameTimeEachReplaceTheWholeFile) {
    testing_support::TempDir dir;
    const fs::path target = dir.path() / "state";
    constexpr int WRITERS = 4, WRITES = 50;
    std::vector<std::string> contents;
    for (int w = 0; w < WRITERS; ++w) contents.push_back(std::string(20000 + w, static_cast<char>('a' + w)));
    std::vector<int> failures(WRITERS, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < WRITERS; ++w)
        threads.emplace_back([&, w] {
            std::string error;
            for (int i = 0; i < WRITES; ++i) failures[w] += !engine::write_file_atomically(target, contents[w], error);
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(WRITERS, 0));
    const std::string final_content = read(target);
    EXPECT_NE(std::find(contents.begin(), contents.end(), final_content), contents.end());
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"state"});
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTempBehind) {
    testing_support::TempDir dir;
    const fs::path target = dir.path() / "prefs.json";
    std::ofstream(target) << "old";
    std::string error;
    {
        testing_support::NoRoomForWrites full_disk;
        EXPECT_FALSE(engine::write_file_atomically(target, "new", error));
    }
    EXPECT_NE(error.find(target.string() + ".tmp-"), std::string::npos) << error;
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"prefs.json"});
}

}  // namespace
