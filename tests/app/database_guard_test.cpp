// The start-up check of the databases: only a damaged file is moved aside (with its log and journal);
// whatever the environment does (locks, disk errors, a full disk, a read-only folder, a refused path, a
// kill in the middle of a switch of journal mode) leaves the player's progress where it was, and the next
// run with the cause gone boots it.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/boot/check_stamps.h"
#include "app/boot/database_guard.h"
#include "common/fault_vfs.h"
#include "common/temp_dir.h"
#include "common/test_contexts.h"
#include "data_folder_fixture.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "framework/store/sdb.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultVfs;
using testing_support::folder_contents;
using testing_support::has_entry_named;
using testing_support::play;
using testing_support::session_number;

const fs::path ASSETS = fs::path(FANGWICK_TEST_PACKAGE_DIR) / "assets";

void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A data folder the game has started in twice: the player is in session 2.
class DatabaseGuardTest : public testing::Test {
protected:
    void SetUp() override {
        for (int run = 0; run < 2; ++run) ASSERT_EQ(play(data()).status, 0);
        ASSERT_EQ(session_number(data()), 2);
    }
    fs::path data() const { return _dir.path() / "data"; }
    fs::path state() const { return data() / "game_world_state"; }

    // The next run of the real game starts, and it is the player's next session.
    void expect_next_run_keeps_the_progress() {
        const testing_support::ProcessRun run = play(data());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(session_number(data()), 3);
        EXPECT_FALSE(has_entry_named(data(), "unreadable"));
    }

private:
    testing_support::TempDir _dir;
};

TEST_F(DatabaseGuardTest, AnEnvironmentFailureStopsTheStartNamingTheFolderAndTouchesNothing) {
    struct Case {
        const char* name;
        std::optional<FaultVfs::Fault> fault;          // on the installed state file, if any
        std::function<void(const fs::path&)> prepare;  // makes the cause
        std::function<void(const fs::path&)> remove;   // takes it away again
        std::string cause;                             // in the fatal line
    };
    const auto nothing = [](const fs::path&) {};
    const std::vector<Case> cases{
        {"another program's lock outlasting the wait",
         FaultVfs::Fault{FaultVfs::Call::Lock, "data/game_world_state", SQLITE_BUSY}, nothing, nothing,
         "game_world_state: database is locked (another program holds it locked)"},
        {"a lock of another connection in this process",
         FaultVfs::Fault{FaultVfs::Call::Lock, "data/game_world_state", SQLITE_LOCKED}, nothing, nothing,
         "another program holds it locked"},
        {"a full disk", FaultVfs::Fault{FaultVfs::Call::ShmMap, "data/game_world_state", SQLITE_FULL}, nothing, nothing,
         "the disk is full"},
        {"a disk I/O error", FaultVfs::Fault{FaultVfs::Call::Read, "data/game_world_state", SQLITE_IOERR_READ}, nothing,
         nothing, "disk I/O error"},
        {"a read-only folder", FaultVfs::Fault{FaultVfs::Call::Open, "data/game_world_state", SQLITE_READONLY}, nothing,
         nothing, "read-only"},
        {"a path SQLite refuses", FaultVfs::Fault{FaultVfs::Call::Open, "data/game_world_state", SQLITE_CANTOPEN},
         nothing, nothing, "unable to open database file"},
        {"a folder where the framework file belongs", std::nullopt,
         [](const fs::path& data) {
             fs::remove(data / "vesper");
             fs::create_directories(data / "vesper" / "photos");
         },
         [](const fs::path& data) { fs::remove_all(data / "vesper"); }, "vesper: a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(data());
        const auto before = folder_contents(data());
        app::DatabaseGuardResult result;
        {
            FaultVfs vfs;
            if (c.fault) vfs.add(*c.fault);
            result =
                app::guard_databases(data(), ASSETS, {.busy_timeout = std::chrono::milliseconds(50), .now_ns = {}});
            if (c.fault) {
                EXPECT_GT(vfs.failures(), 0);
            }
        }
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("the data folder " + data().string() + " cannot be used"), std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find(c.cause), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
        EXPECT_TRUE(result.kept_aside.empty());
        EXPECT_EQ(folder_contents(data()), before);

        c.remove(data());
        const int session = session_number(data());
        const testing_support::ProcessRun next = play(data());
        EXPECT_EQ(next.status, 0) << next.output;
        EXPECT_EQ(session_number(data()), session + 1);
        EXPECT_FALSE(has_entry_named(data(), "unreadable"));
    }
}

TEST_F(DatabaseGuardTest, ADamagedFileIsMovedAsideWithItsLogAndJournalUnderTheFirstFreeNumber) {
    std::ofstream(state(), std::ios::binary) << "a shopping list, not a database";
    std::ofstream(state().string() + "-wal", std::ios::binary) << "last saves";
    std::ofstream(state().string() + "-journal", std::ios::binary) << "journal";
    // A stray log under the first number keeps that number taken for the whole set.
    std::ofstream(state().string() + ".unreadable-1-wal", std::ios::binary) << "older";

    const app::DatabaseGuardResult result = app::guard_databases(data(), ASSETS);
    ASSERT_TRUE(result.ok) << result.error;
    const fs::path aside = state().string() + ".unreadable-2";
    EXPECT_EQ(result.kept_aside, std::vector<fs::path>{aside});
    auto contents = folder_contents(data());
    EXPECT_EQ(contents[aside.filename().string()], "a shopping list, not a database");
    EXPECT_EQ(contents[aside.filename().string() + "-wal"], "last saves");
    EXPECT_EQ(contents[aside.filename().string() + "-journal"], "journal");
    EXPECT_EQ(contents["game_world_state.unreadable-1-wal"], "older");
    EXPECT_FALSE(contents.contains("game_world_state"));
    EXPECT_FALSE(contents.contains("game_world_state-wal"));
    EXPECT_FALSE(contents.contains("game_world_state-journal"));

    // The game starts over with a fresh copy, and the damaged set is still there as it was.
    EXPECT_EQ(play(data()).status, 0);
    EXPECT_EQ(session_number(data()), 1);
    EXPECT_EQ(folder_contents(data())[aside.filename().string() + "-wal"], "last saves");
}

// A check stamps only files the game never writes, and only once they have settled: the test's clock
// stands two seconds ahead, so the files the set-up's runs have just written count as settled.
app::DatabaseGuardOptions settled() {
    return {.busy_timeout = std::chrono::milliseconds(50), .now_ns = app::real_time_ns() + 2'000'000'000};
}

std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of the level table's first JSON text, flipped: a page SQLite reads without complaint.
std::string with_flipped_level(std::string bytes) {
    const size_t at = bytes.find("\"regions\"");
    EXPECT_NE(at, std::string::npos);
    for (size_t i = 0; i < 3 && at != std::string::npos; ++i) bytes[at + i] = static_cast<char>(~bytes[at + i]);
    return bytes;
}

TEST_F(DatabaseGuardTest, AFileCheckedSoundIsNotReadAgainUntilItChangesAndADamagedOneIsStillFound) {
    const fs::path world = data() / "game_world";
    ASSERT_TRUE(app::guard_databases(data(), ASSETS, settled()).ok);
    const std::string stamps = file_bytes(data() / app::CHECK_STAMPS_FILE);
    for (const fs::path& file : {world, data() / "vesper", ASSETS / "game_world", ASSETS / "game_world_state"})
        EXPECT_NE(stamps.find('\t' + file.string() + '\n'), std::string::npos) << stamps;
    EXPECT_EQ(stamps.find('\t' + state().string() + '\n'), std::string::npos) << "the progress is never stamped";

    // Unchanged, the content copies are not read at all; the progress is, every time.
    const auto guard_with_unreadable = [&](const char* suffix) {
        FaultVfs vfs;
        vfs.add({FaultVfs::Call::Read, suffix, SQLITE_IOERR_READ});
        const app::DatabaseGuardResult result = app::guard_databases(data(), ASSETS, settled());
        return std::pair{result.ok, vfs.failures()};
    };
    EXPECT_EQ(guard_with_unreadable("data/game_world"), std::pair(true, 0));
    EXPECT_EQ(guard_with_unreadable("data/vesper"), std::pair(true, 0));
    EXPECT_FALSE(guard_with_unreadable("data/game_world_state").first);
    // Stamps another game version wrote are not trusted.
    std::string other = stamps;
    other.replace(other.find('\n') - 5, 5, "0.0.0");
    std::ofstream(data() / app::CHECK_STAMPS_FILE, std::ios::binary) << other;
    EXPECT_FALSE(guard_with_unreadable("data/game_world").first);

    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"rows changed through SQLite", [&] { run_sql(world, "UPDATE levels SET json = NULL;"); }},
        {"bytes flipped in place, the modification time put back",
         [&] {
             const fs::file_time_type modified = fs::last_write_time(world);
             std::fstream(world, std::ios::binary | std::ios::in | std::ios::out)
                 << with_flipped_level(file_bytes(world));
             fs::last_write_time(world, modified);
         }},
        {"replaced by a damaged copy of the same size and times",
         [&] {
             const fs::path copy = data() / "copy";
             std::ofstream(copy, std::ios::binary) << with_flipped_level(file_bytes(world));
             fs::last_write_time(copy, fs::last_write_time(world));
             fs::rename(copy, world);
         }},
    };
    int aside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(app::guard_databases(data(), ASSETS, settled()).ok);  // stamps the sound copy
        ASSERT_EQ(guard_with_unreadable("data/game_world"), std::pair(true, 0));
        c.damage();
        const app::DatabaseGuardResult result = app::guard_databases(data(), ASSETS, settled());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.kept_aside, std::vector<fs::path>{world.string() + ".unreadable-" + std::to_string(++aside)});
        // What the game's own start copies in its place.
        fs::copy_file(ASSETS / "game_world", world);
    }
}

TEST_F(DatabaseGuardTest, AKillDuringTheFirstSwitchToWalLeavesAJournalThatTheNextRunRollsBack) {
    // A state file as an older game left it, in rollback-journal mode: the next open switches it to WAL.
    run_sql(state(), "PRAGMA journal_mode=DELETE;");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::log::set_sink(nullptr);
        const testing_support::TestContexts contexts;
        FaultVfs vfs;
        // Killed the moment the switch writes into the file itself, its journal already on disk.
        vfs.add({FaultVfs::Call::Write, "data/game_world_state", SQLITE_OK, 0, -1, true});
        engine::set_data_dir(data());
        engine::package().set_dir(FANGWICK_TEST_PACKAGE_DIR);
        try {
            Vesper::SDB db;
            db.connect("game_world_state", false, false);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the switch never wrote the file";
    ASSERT_TRUE(fs::exists(state().string() + "-journal"));

    expect_next_run_keeps_the_progress();
}

TEST_F(DatabaseGuardTest, ALockAnotherProcessHoldsForAMomentIsWaitedFor) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(state().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Exclusive locking keeps even readers of the WAL file out until the connection closes.
        const int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
        const char signal = rc == SQLITE_OK ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &signal, 1);
        ::usleep(1'000'000);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(signal, 'y');

    expect_next_run_keeps_the_progress();
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
