// The one reader of outside files: regular files only, never larger than its cap, errors naming the file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/temp_dir.h"
#include "engine/core/atomic_file.h"

namespace {

TEST(WholeFileTest, ReadsRegularFilesUpToTheCap) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "ten.txt";
    std::ofstream(file) << "0123456789";
    std::string text, error;
    ASSERT_TRUE(engine::read_whole_file(file, text, error, 10)) << error;
    EXPECT_EQ(text, "0123456789");

    EXPECT_FALSE(engine::read_whole_file(file, text, error, 9));
    EXPECT_EQ(text, "");
    EXPECT_EQ(error, "larger than 9 bytes: " + file.string());
}

TEST(WholeFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    testing_support::TempDir dir;
    const auto fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with no writer would block an ordinary open for ever; /dev/zero never ends.
    for (const std::filesystem::path& path : {fifo, std::filesystem::path("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(path);
        std::string text, error;
        EXPECT_FALSE(engine::read_whole_file(path, text, error));
        EXPECT_EQ(error, "not a regular file: " + path.string());
    }
    std::string text, error;
    EXPECT_FALSE(engine::read_whole_file(dir.path() / "missing", text, error));
    EXPECT_NE(error.find((dir.path() / "missing").string()), std::string::npos) << error;
}

}  // namespace
