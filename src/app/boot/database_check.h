#pragma once
// What state one database file is in, told apart carefully: only positive evidence of damage (SQLite
// reports the file corrupt or not a database, an integrity check lists problems, or a table is missing)
// counts as damage. A lock held by another program, an I/O error, a full disk, a read-only folder or a
// path SQLite cannot open says nothing about the file and is reported as the environment's problem.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class DatabaseCondition {
    Sound,        // opens, passes the integrity check and has every expected table
    Missing,      // nothing at the path
    NotAFile,     // a folder (or another kind of non-file) at the path
    Damaged,      // positive evidence: corrupt, not a database, or not ours
    Unavailable,  // cannot be read right now for a reason outside the file
};

struct DatabaseCheck {
    DatabaseCondition condition = DatabaseCondition::Sound;
    // What was found, for a log line: SQLite's message with a hint at the cause; empty when sound.
    std::string detail;
};

enum class CheckAccess {
    ReadOnly,  // never writes: for packaged files, which may live on a read-only medium
    // Reads without writing too, unless SQLite reports that the file needs the recovery a writer does
    // after a killed transaction (a rollback journal to play back, a log to rebuild its index from): then
    // it opens read-write, never creating, and lets SQLite recover the file as the game's own connection
    // would, instead of refusing a sound file.
    Recover,
};

// Checks `file` for `tables`, waiting up to `busy_timeout` for another connection's lock to go.
DatabaseCheck check_database(const std::filesystem::path& file, const std::vector<std::string>& tables,
                             CheckAccess access, std::chrono::milliseconds busy_timeout);

// Whether the sound database `file` has a row `id` in `table`; nothing when that cannot be read.
std::optional<bool> has_row(const std::filesystem::path& file, const std::string& table, int64_t id);

}  // namespace app
