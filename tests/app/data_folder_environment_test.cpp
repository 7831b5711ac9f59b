// The real game on a real hostile data folder: a full disk, a path too long for SQLite. Each run stops
// with one line naming the folder, moves nothing aside, and the progress is there when the cause is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/process.h"
#include "common/temp_dir.h"
#include "data_folder_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::has_entry_named;
using testing_support::play;
using testing_support::session_number;

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays twice on a small tmpfs, fills it up, plays again, frees it and plays once more. The tmpfs lives
// in a private mount namespace, so it goes away with the script whatever happens.
constexpr const char* FULL_DISK_SCRIPT = R"(M=$1; OUT=$2; GAME=$3; PACKAGE=$4
mount -t tmpfs -o size=1m tmpfs "$M" 2>/dev/null || exit 77
play() {
    "$GAME" --headless --frames 2 --data-dir "$M/data" --package "$PACKAGE" >"$OUT/log-$1" 2>&1
    echo $? >>"$OUT/statuses"
}
play 1; play 2
dd if=/dev/zero of="$M/filler" bs=4096 2>/dev/null
play full
ls "$M/data" >"$OUT/listing-full"
rm "$M/filler"
play freed
cp -r "$M/data" "$OUT/data"
)";

TEST(DataFolderEnvironmentTest, AFullDiskStopsTheStartAndTheRunAfterFreeingSpaceHasTheProgress) {
    testing_support::TempDir dir;
    const fs::path mount = dir.path() / "disk", out = dir.path() / "out";
    fs::create_directories(mount);
    fs::create_directories(out);
    std::ofstream(dir.path() / "full_disk.sh") << FULL_DISK_SCRIPT;
    const testing_support::ProcessRun script = testing_support::run_process(
        "unshare --mount --propagation private sh " + (dir.path() / "full_disk.sh").string() + " " + mount.string() +
        " " + out.string() + " " + FANGWICK_GAME_PATH + " " + FANGWICK_TEST_PACKAGE_DIR);
    if (script.status != 0) GTEST_SKIP() << "no private tmpfs on this machine: " << script.output;

    EXPECT_EQ(read_text(out / "statuses"), "0\n0\n1\n0\n") << read_text(out / "log-full");
    const std::string full = read_text(out / "log-full");
    EXPECT_NE(full.find("fangwick: fatal error: "), std::string::npos) << full;
    EXPECT_NE(full.find(mount.string() + "/data"), std::string::npos) << full;
    EXPECT_EQ(read_text(out / "listing-full").find("unreadable"), std::string::npos);
    EXPECT_EQ(session_number(out / "data"), 3);
    EXPECT_FALSE(has_entry_named(out / "data", "unreadable"));
}

// Each cause in a private mount namespace: a fresh folder on a full disk, the data folder mounted
// read-only, and an unreadable prefs.json that cannot be moved (a file mounted over it).
constexpr const char* CAUSES_SCRIPT = R"(M=$1; OUT=$2; GAME=$3; PACKAGE=$4
play() {
    "$GAME" --headless --frames 2 --data-dir "$2" --package "$PACKAGE" >"$OUT/log-$1" 2>&1
    echo $? >"$OUT/status-$1"
}
mount -t tmpfs -o size=1m tmpfs "$M" 2>/dev/null || exit 77
dd if=/dev/zero of="$M/filler" bs=4096 2>/dev/null
play full "$M/data"
umount "$M"
mkdir -p "$OUT/ro"
play first "$OUT/ro"
mount --bind -o ro "$OUT/ro" "$OUT/ro" || exit 77
play read-only "$OUT/ro"
umount "$OUT/ro"
printf 'not json {' >"$OUT/garbage"
touch "$OUT/ro/prefs.json"
mount --bind "$OUT/garbage" "$OUT/ro/prefs.json" || exit 77
play prefs "$OUT/ro"
ls "$OUT/ro" >"$OUT/listing-prefs"
umount "$OUT/ro/prefs.json"
)";

TEST(DataFolderEnvironmentTest, AFullDiskAReadOnlyFolderAndUnmovablePreferencesAreEachNamed) {
    testing_support::TempDir dir;
    const fs::path mount = dir.path() / "disk", out = dir.path() / "out";
    fs::create_directories(mount);
    fs::create_directories(out);
    std::ofstream(dir.path() / "causes.sh") << CAUSES_SCRIPT;
    const testing_support::ProcessRun script = testing_support::run_process(
        "unshare --mount --propagation private sh " + (dir.path() / "causes.sh").string() + " " + mount.string() + " " +
        out.string() + " " + FANGWICK_GAME_PATH + " " + FANGWICK_TEST_PACKAGE_DIR);
    if (script.status != 0) GTEST_SKIP() << "no private mounts on this machine: " << script.output;
    const struct {
        const char* run;
        const char* cause;
    } cases[] = {
        {"full", "the disk is full"},
        {"read-only", "read-only"},
        {"prefs", "the preferences file cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        const std::string log = read_text(out / ("log-" + std::string(c.run)));
        EXPECT_EQ(read_text(out / ("status-" + std::string(c.run))), "1\n") << log;
        EXPECT_NE(log.find("fangwick: fatal error: "), std::string::npos) << log;
        EXPECT_NE(log.find(c.cause), std::string::npos) << log;
    }
    EXPECT_EQ(read_text(out / "garbage"), "not json {");
    EXPECT_EQ(read_text(out / "listing-prefs").find("prefs.json.unreadable"), std::string::npos);
    EXPECT_EQ(read_text(out / "listing-prefs").find("prefs.json.tmp"), std::string::npos);
}

TEST(DataFolderEnvironmentTest, APathTooLongForSQLiteIsAFatalErrorOnEveryRunAndNothingIsMovedAside) {
    testing_support::TempDir dir;
    fs::path data = dir.path();
    for (int level = 0; level < 3; ++level) data /= std::string(200, 'd');
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const testing_support::ProcessRun played = play(data);
        EXPECT_EQ(played.status, 1) << played.output;
        EXPECT_NE(played.output.find("fangwick: fatal error: "), std::string::npos) << played.output;
        EXPECT_NE(played.output.find(data.string()), std::string::npos) << played.output;
        EXPECT_FALSE(has_entry_named(data, "unreadable"));
    }
}

}  // namespace
