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

namespace {

TEST(AtomicFileTest, TheSweepRemovesOnlyTheWritersOwnTempFiles) {
    testing_support::TempDir dir;
    const fs::path prefs = dir.path() / "prefs.json";
    // A real leftover: the name a write makes, as a killed process leaves it.
    std::string error;
    ASSERT_TRUE(engine::write_file_atomically(prefs, "{}", error)) << error;
    const std::vector<std::string> ours{"prefs.json.tmp-abcd1234", "vesper.tmp-00000000"};
    const std::vector<std::string> theirs{"prefs.json.tmp-ABCD1234", "prefs.json.tmp-abc", "notes.tmp-abcd12345",
                                          "prefs.json.unreadable-1", "game_world",         "x.tmp-abcd123_"};
    for (const auto& name : ours) std::ofstream(dir.path() / name) << "half";
    for (const auto& name : theirs) std::ofstream(dir.path() / name) << "keep";
    fs::create_directory(dir.path() / "folder.tmp-abcd1234");

    const std::vector<fs::path> removed = engine::sweep_atomic_temp_files(dir.path());
    std::set<std::string> removed_names;
    for (const fs::path& path : removed) removed_names.insert(path.filename().string());
    EXPECT_EQ(removed_names, std::set<std::string>(ours.begin(), ours.end()));
    for (const auto& name : theirs) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder.tmp-abcd1234"));
    EXPECT_TRUE(fs::exists(prefs));
}

}  // namespace
