#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST_F(PrefsTest, MissingEmptyOrCorruptFilesReadAsEmptyAndAreLogged) {
    struct Case {
        const char* content;  // nullptr: no file
        int errors;
        int kept_b;  // value of "b" read back, -1 when none
    };
    const Case cases[] = {
        {nullptr, 0, -1},
        {"", 1, -1},
        {"{\"b\": 2", 1, -1},
        {"[1, 2]", 1, -1},
        {"\x01\x02garbage", 1, -1},
        {R"({"a": "text", "b": 2, "c": 1.5, "d": 9999999999})", 3, 2},
        // The largest unsigned 64-bit number is not -1, nor is one past the largest int its smallest.
        {R"({"a": 18446744073709551615, "b": -2147483648, "c": 2147483648})", 2, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        std::filesystem::remove(file());
        if (c.content) std::ofstream(file()) << c.content;
        log::Capture capture;
        Prefs prefs(file());
        EXPECT_EQ(prefs.get_int("b", -1), c.kept_b);
        EXPECT_FALSE(prefs.has_key("a"));
        EXPECT_EQ(capture.errors(), c.errors);
        EXPECT_EQ(capture.lines().size(), 1u + (c.errors > 1 ? c.errors - 1 : 0));
    }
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
    frame_loop().reset();
    EXPECT_EQ(prefs().get_int("LevelPlayCount"), 4);
    set_data_dir({});
    frame_loop().reset();
}

}  // namespace
