#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "common/no_room_for_writes.h"
#include "common/temp_dir.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"

using namespace engine;

namespace {

std::string read(const std::filesystem::path& file) {
    std::string text, error;
    read_whole_file(file, text, error);
    return text;
}

class PrefsTest : public testing_support::EngineTest {
protected:
    std::filesystem::path file() const { return _dir.path() / "prefs.json"; }
    testing_support::TempDir _dir;
};

TEST_F(PrefsTest, ValuesAreWrittenThroughAndReadBackByAFreshStore) {
    {
        Prefs prefs(file());
        EXPECT_EQ(prefs.get_int("LevelPlayCount", -1), -1);
        EXPECT_FALSE(prefs.has_key("SoundOff"));
        EXPECT_TRUE(prefs.set_int("SoundOff", 1));
        EXPECT_TRUE(prefs.set_int("LevelPlayCount", 2147483647));
        EXPECT_TRUE(prefs.set_int("GDPRAccepted", -5));
        EXPECT_TRUE(prefs.delete_key("GDPRAccepted"));
    }
    Prefs reopened(file());
    EXPECT_TRUE(reopened.has_key("SoundOff"));
    EXPECT_EQ(reopened.get_int("SoundOff"), 1);
    EXPECT_EQ(reopened.get_int("LevelPlayCount"), 2147483647);
    EXPECT_FALSE(reopened.has_key("GDPRAccepted"));
    for (const auto& entry : std::filesystem::directory_iterator(_dir.path()))
        EXPECT_EQ(entry.path(), file()) << "a temp file was left behind";
}

// What is left in the folder besides prefs.json, by name.
std::vector<std::string> others(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != file) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsKeptAsideWholeBeforeAnythingIsWritten) {
    const std::string big(Prefs::MAX_FILE_BYTES + 1, ' ');
    const char* cases[] = {"", "{\"b\": 2", "[1, 2]", "\x01\x02garbage", big.c_str()};
    for (const char* content : cases) {
        SCOPED_TRACE(std::string(content).substr(0, 20));
        for (const auto& entry : std::filesystem::directory_iterator(_dir.path())) std::filesystem::remove(entry);
        std::ofstream(file()) << content;
        log::Capture capture;
        {
            Prefs prefs(file());
            EXPECT_EQ(prefs.get_int("b", -1), -1);
            EXPECT_TRUE(prefs.set_int("GDPRAccepted", 1));
        }
        EXPECT_EQ(capture.errors(), 1);
        EXPECT_TRUE(capture.contains("kept aside as " + file().string() + ".unreadable-1"));
        EXPECT_EQ(others(_dir.path(), file()), std::vector<std::string>{"prefs.json.unreadable-1"});
        EXPECT_EQ(read(_dir.path() / "prefs.json.unreadable-1"), content);
        EXPECT_EQ(Prefs(file()).get_int("GDPRAccepted"), 1);
    }
    // A second damaged file takes the next free name.
    std::ofstream(file()) << "{";
    Prefs(file()).set_int("b", 1);
    EXPECT_EQ(others(_dir.path(), file()),
              (std::vector<std::string>{"prefs.json.unreadable-1", "prefs.json.unreadable-2"}));
}

TEST_F(PrefsTest, AFifoIsMovedAsideWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    Prefs prefs(file());
    EXPECT_TRUE(prefs.set_int("b", 1));
    EXPECT_TRUE(std::filesystem::is_fifo(_dir.path() / "prefs.json.unreadable-1"));
    EXPECT_EQ(read(file()), "{\n    \"b\": 1\n}\n");
}

TEST_F(PrefsTest, AValueNoIntegerHoldsDropsThatKeyAloneWithOneLine) {
    const struct {
        const char* content;
        int errors;
        int kept_b;  // value of "b" read back
    } cases[] = {
        {R"({"a": "text", "b": 2, "c": 1.5, "d": 9999999999})", 3, 2},
        {R"({"LevelPlayCount": 12, "a": 1e309, "b": 7, "GDPRAccepted": 1})", 1, 7},
        // The largest unsigned 64-bit number is not -1, nor is one past the largest int its smallest.
        {R"({"a": 18446744073709551615, "b": -2147483648, "c": 2147483648})", 2, -2147483648},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        std::ofstream(file()) << c.content;
        log::Capture capture;
        Prefs prefs(file());
        EXPECT_EQ(prefs.get_int("b", -1), c.kept_b);
        EXPECT_FALSE(prefs.has_key("a"));
        EXPECT_EQ(capture.errors(), c.errors);
        EXPECT_EQ(capture.lines().size(), static_cast<size_t>(c.errors));
        EXPECT_TRUE(others(_dir.path(), file()).empty());
    }
    Prefs prefs(file());
    prefs.set_int("b", 8);
    EXPECT_EQ(Prefs(file()).get_int("b"), 8);
}

TEST_F(PrefsTest, AMissingFileStartsEmptyWithoutAnError) {
    log::Capture capture;
    Prefs prefs(file());
    std::string error = "stale";
    EXPECT_TRUE(prefs.open(error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(prefs.get_int("b", -1), -1);
    EXPECT_EQ(capture.errors(), 0);
}

TEST_F(PrefsTest, AFailedWriteLeavesTheOldFileWholeAndIsReported) {
    Prefs prefs(file());
    prefs.set_int("SoundOff", 1);
    const std::string before = read(file());
    log::Capture capture;
    {
        testing_support::NoRoomForWrites full_disk;
        EXPECT_FALSE(prefs.set_int("SoundOff", 0));
    }
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_TRUE(capture.contains(file().string() + ".tmp"));
    EXPECT_EQ(read(file()), before);
    EXPECT_EQ(prefs.get_int("SoundOff"), 0);  // still set for this run
}

TEST_F(PrefsTest, TheApplicationStoreLivesInTheDataFolderAndIsReopenedAfterAReset) {
    set_data_dir(_dir.path());
    prefs().set_int("LevelPlayCount", 3);
    EXPECT_EQ(prefs().file(), file());
    std::ofstream(file()) << R"({"LevelPlayCount": 4})";
    EXPECT_EQ(prefs().get_int("LevelPlayCount"), 3);
    restart();
    set_data_dir(_dir.path());
    EXPECT_EQ(prefs().get_int("LevelPlayCount"), 4);
}

}  // namespace
