// The real game on a data folder whose files were damaged or tampered with: packaged content is repaired
// from the package, the player's files are kept aside before anything is written, and what the game cannot
// mend stops the start with one line naming the cause, touching nothing.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/process.h"
#include "common/temp_dir.h"
#include "engine/core/atomic_file.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each start is pointed at this folder through --package, and the repair test compares the mended
// world database with the copy under its assets folder.
const fs::path PACKAGE = FANGWICK_TEST_PACKAGE_DIR;

// EXPECT is used because the ASSERT macros of GoogleTest return without a value and so don't
// compile in a function that returns a string. After a failed read the test goes on with whatever
// bytes came back.
std::string read_file(const fs::path& file) {
    std::string bytes, error;
    EXPECT_TRUE(engine::read_whole_file(file, bytes, error)) << error;
    return bytes;
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are in the
// file before a game is started on it. Binary mode keeps them exactly as given.
void write_file(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Runs `statement` on the database `file`, with `text` bound to its one parameter when there is one.
void sql(const fs::path& file, const std::string& statement, const std::string& text = "") {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path fails here instead of leaving a new empty database
    // in the data folder. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* prepared = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, statement.c_str(), -1, &prepared, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    if (sqlite3_bind_parameter_count(prepared) > 0)
        sqlite3_bind_text(prepared, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    // SQLITE_DONE is the result of a statement that yields no rows, so this helper suits UPDATE
    // and DELETE, not SELECT.
    EXPECT_EQ(sqlite3_step(prepared), SQLITE_DONE) << sqlite3_errmsg(db);
    // The statement has to be finalized first, as sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(prepared);
    sqlite3_close(db);
}

struct GameRun {
    testing_support::ProcessRun process;
    Json report;  // null when none was written
};

// The data folder lies one level below the temporary folder, so the report and the symlink targets
// can sit beside it without showing up in listing(). Tests damage files between two calls of
// play(), while no game has them open.
class KeptFilesTest : public testing::Test {
protected:
    // The first start fills the empty folder, which gives each test real files to damage.
    void SetUp() override {
        fs::create_directories(data());
        const GameRun first = play();
        ASSERT_EQ(first.process.status, 0) << first.process.output;
    }

    fs::path data() const { return _dir.path() / "data"; }

    GameRun play(const std::string& flags = "") const {
        const fs::path report = _dir.path() / "report.json";
        // A report from an earlier start must not pass for one of this run.
        fs::remove(report);
        GameRun run;
        run.process = testing_support::run_process(
            std::string(FANGWICK_GAME_PATH) + " --headless --frames 120 --data-dir " + data().string() + " --package " +
            PACKAGE.string() + " --report " + report.string() + " " + flags);
        // Parsing with exceptions off turns a broken report into a discarded value, which is not
        // null, so is_null() holds just when no file was written.
        if (fs::exists(report)) run.report = Json::parse(read_file(report), nullptr, false);
        return run;
    }

    // The names in the data folder, sorted, without the lock.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data()))
            if (entry.path().filename() != "fangwick.lock") names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, and listings are compared as whole vectors.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempDir _dir;
};

// Kept as text because it is spliced into SQL statements.
constexpr const char* LEVEL_LIST_ID = "2464405030";  // SLevelIdList in table "data"

TEST_F(KeptFilesTest, DamagedPackagedContentIsKeptAsideAndCopiedFreshFromThePackage) {
    // Each case pairs a way to damage the world database with a piece of the message the next
    // start has to print.
    const struct {
        const char* name;
        std::function<void(const fs::path& world)> damage;
        const char* line;
    } cases[] = {
        {"level row NULL", [](const fs::path& w) { sql(w, "UPDATE levels SET json = NULL;"); },
         "of table levels is NULL"},
        {"level row missing", [](const fs::path& w) { sql(w, "DELETE FROM levels;"); }, "of table levels is missing"},
        {"level list that does not parse",
         [](const fs::path& w) { sql(w, std::string("UPDATE data SET json = '{' WHERE id = ") + LEVEL_LIST_ID + ";"); },
         "of table data is not valid JSON"},
        {"level list naming a level with no row",
         [](const fs::path& w) {
             // The list itself is valid JSON here, so the fault shows only when the list is
             // checked against the rows of table levels.
             sql(w, std::string("UPDATE data SET json = '{\"items\": [7]}' WHERE id = ") + LEVEL_LIST_ID + ";");
         },
         "level 7 of the level list has no row"},
        {"data rows deleted", [](const fs::path& w) { sql(w, "DELETE FROM data;"); }, "of table data is missing"},
        {"a few flipped bytes in a level",
         [](const fs::path& w) {
             // The bytes are changed in the raw file, not through SQL, so the row keeps its
             // length. The first three bytes of the key, the quote, r and e, are inverted bit by
             // bit: 0x22 becomes 0xDD, which breaks the JSON.
             std::string bytes = read_file(w);
             const size_t at = bytes.find("\"regions\"");
             ASSERT_NE(at, std::string::npos);
             for (size_t i = 0; i < 3; ++i) bytes[at + i] = static_cast<char>(~bytes[at + i]);
             write_file(w, bytes);
         },
         "of table levels is not valid JSON"},
        {"level over the size cap",
         [](const fs::path& w) {
             // 2u << 20 is 2097152. One x more plus the 11 characters around them makes 2097164
             // bytes of valid JSON, so size alone is the reason to refuse it.
             sql(w, "UPDATE levels SET json = ?;", "{\"pad\": \"" + std::string((2u << 20) + 1, 'x') + "\"}");
         },
         "bytes, more than 2097152"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy kept aside by the previous case would otherwise still be there when this one
        // looks for the name ending in -1.
        fs::remove_all(data());
        fs::create_directories(data());
        ASSERT_EQ(play().process.status, 0);
        // Session 40 marks the progress: the repairing start counts itself and reports 41, while a
        // reset state file would begin the count again.
        sql(data() / "game_world_state",
            "UPDATE state SET json = '{\"level_index\": 0, \"session_number\": 40}' "
            "WHERE id = 1490509291;");
        c.damage(data() / "game_world");
        const GameRun run = play();
        EXPECT_EQ(run.process.status, 0) << run.process.output;
        EXPECT_NE(run.process.output.find(c.line), std::string::npos) << run.process.output;
        EXPECT_NE(run.process.output.find("kept aside as " + (data() / "game_world.unreadable-1").string()),
                  std::string::npos);
        // The whole file is compared, so the repair has to replace the database rather than patch
        // the damaged row.
        EXPECT_EQ(read_file(data() / "game_world"), read_file(PACKAGE / "assets" / "game_world"));
        // The game plays, and the progress was never touched.
        EXPECT_TRUE(run.report["level_started"].get<bool>()) << run.report.dump(1);
        EXPECT_FALSE(run.report["waiting_animals"].empty());
        EXPECT_EQ(run.report["player_data"]["session_number"], 41) << run.report["player_data"].dump();
        // Repaired once: the next start finds nothing wrong.
        const GameRun again = play();
        EXPECT_EQ(again.report["errors"], 0) << again.process.output;
    }
}

TEST_F(KeptFilesTest, TheFrameworkFileIsRepairedToo) {
    // An emptied table in the second database takes the same path as the world file: message, copy
    // kept aside, playable start.
    sql(data() / "vesper", "DELETE FROM session;");
    const GameRun run = play();
    EXPECT_EQ(run.process.status, 0) << run.process.output;
    EXPECT_NE(run.process.output.find("of table session is missing"), std::string::npos) << run.process.output;
    EXPECT_TRUE(fs::exists(data() / "vesper.unreadable-1"));
    EXPECT_TRUE(run.report["level_started"].get<bool>());
}

TEST_F(KeptFilesTest, UnreadablePreferencesAreKeptAsideAndTheGameStarts) {
    // 0x8f cannot begin a UTF-8 character, so these bytes fail as text as well as JSON.
    write_file(data() / "prefs.json", "\x8f\x01 not json at all");
    const GameRun run = play();
    EXPECT_EQ(run.process.status, 0) << run.process.output;
    EXPECT_EQ(read_file(data() / "prefs.json.unreadable-1"), "\x8f\x01 not json at all");
    EXPECT_TRUE(run.report["level_started"].get<bool>());
}

TEST_F(KeptFilesTest, LeftOverTempFilesAreSweptAndNothingElse) {
    // Both swept names are a game file's name followed by .tmp- and eight characters. The notes
    // file has no such ending and must stay.
    write_file(data() / "prefs.json.tmp-k1ll3d00", "{");
    write_file(data() / "game_world_state.tmp-abcdefgh", "half");
    write_file(data() / "notes.txt", "mine");
    const GameRun run = play();
    EXPECT_EQ(run.process.status, 0) << run.process.output;
    EXPECT_FALSE(fs::exists(data() / "prefs.json.tmp-k1ll3d00"));
    EXPECT_FALSE(fs::exists(data() / "game_world_state.tmp-abcdefgh"));
    EXPECT_TRUE(fs::exists(data() / "notes.txt"));
}

TEST_F(KeptFilesTest, ADatabaseOrLogThatIsASymlinkStopsTheStartNamingItAndNothingIsWrittenThroughIt) {
    // One database and two SQLite side files, which may not exist at this point.
    for (const char* name : {"game_world_state", "game_world_state-wal", "vesper-journal"}) {
        SCOPED_TRACE(name);
        const fs::path outside = _dir.path() / "outside";
        // copy_file fails when its target exists, so the target of the previous round goes first.
        fs::remove(outside);
        const fs::path link = data() / name;
        if (fs::exists(link))
            fs::copy_file(link, outside);
        else
            write_file(outside, "");
        const std::string before = read_file(outside);
        // create_symlink needs the name to be free. Removing a file that isn't there does no harm.
        fs::remove(link);
        fs::create_symlink(outside, link);
        // Taken with the link in place, so the comparison after the run shows that no file was
        // added or removed.
        const std::vector<std::string> names = listing();
        const GameRun run = play();
        EXPECT_EQ(run.process.status, 1) << run.process.output;
        EXPECT_NE(run.process.output.find(std::string(name) + " is a symlink, which the game does not follow"),
                  std::string::npos)
            << run.process.output;
        EXPECT_EQ(read_file(outside), before);
        EXPECT_EQ(listing(), names);
        // This removes the link itself and leaves its target. The state database is then copied
        // back, so the later rounds fail on their own link and not on a missing file.
        fs::remove(link);
        if (std::string_view(name) == "game_world_state") fs::copy_file(outside, link);
    }
}

TEST_F(KeptFilesTest, APackageFolderThatIsNotAPackageStopsTheStartWithOneLine) {
    const std::vector<std::string> names = listing();
    // The three are a missing folder, the data folder itself and its parent; the last two exist
    // but have no assets folder.
    for (const std::string& folder : {std::string("/nonexistent"), data().string(), _dir.path().string()}) {
        SCOPED_TRACE(folder);
        // play() passes its own --package, so the command is built here.
        const testing_support::ProcessRun run =
            testing_support::run_process(std::string(FANGWICK_GAME_PATH) + " --headless --frames 2 --data-dir " +
                                         data().string() + " --package " + folder);
        EXPECT_EQ(run.status, 1);
        // Comparing the whole output also proves that nothing else is printed.
        EXPECT_EQ(run.output, "fangwick: fatal error: the folder " + folder + " is not a game package: " +
                                  (folder == "/nonexistent" ? "no such folder" : "no assets/ folder") + "\n");
    }
    EXPECT_EQ(listing(), names);
}

TEST_F(KeptFilesTest, AProcedureNamingNoToolOrNoStepExitsTwoNamingIt) {
    // The single quotes keep a shell from expanding the star.
    const struct {
        const char* procedure;
        const char* message;
    } cases[] = {{"'*=frobnicate'", "no tool \"frobnicate\" in the tray"}, {"'*='", "has no step"}};
    for (const auto& c : cases) {
        const GameRun run = play(std::string("--procedure ") + c.procedure);
        // Bad flags end with status 2, apart from the 1 used for folders the game cannot start on.
        EXPECT_EQ(run.process.status, 2);
        EXPECT_NE(run.process.output.find(c.message), std::string::npos) << run.process.output;
        EXPECT_TRUE(run.report.is_null());
    }
}

}  // namespace
