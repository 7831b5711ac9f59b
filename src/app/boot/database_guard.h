#pragma once
// Checks the game's three database files before the framework boot opens them. A file is moved aside
// only on positive evidence that it is damaged (corrupt, not a database, missing a table); it keeps its
// log and journal files with it, is never deleted, and the boot copies a fresh one out of the package.
// A file the environment keeps from being read (another program's lock outlasting the wait, a disk
// error, a full disk, a read-only folder, a path SQLite refuses, a folder at a file's name) is left
// exactly as it is and stops the start-up with one line naming the folder and the cause, so the next
// run with the cause gone boots the same progress. The player's progress is checked at every start; a
// file the game never writes (a packaged database, an installed copy of packaged content) only when it
// has changed since a check found it sound (app/boot/check_stamps.h).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct DatabaseGuardResult {
    // False when the game cannot start: a database the environment keeps from being read, or one with
    // neither a usable installed copy nor a usable packaged one. `error` is then one line naming it.
    bool ok = true;
    std::string error;
    // The installed files moved aside, by their new names.
    std::vector<std::filesystem::path> kept_aside;
};

struct DatabaseGuardOptions {
    // How long the check waits for another connection's lock on a file before giving up.
    std::chrono::milliseconds busy_timeout{5000};
    // The real-time clock's reading (nanoseconds) that tells a file changed just now from a settled one
    // for the check stamps; the clock itself when not given.
    std::optional<int64_t> now_ns;
};

// Checks "vesper", "game_world" and "game_world_state" in the data folder and the package's assets/.
// Call it while holding the data folder's lock (engine::DataFolderLock), so no other game has them open.
DatabaseGuardResult guard_databases(const std::filesystem::path& data_dir, const std::filesystem::path& assets_dir,
                                    const DatabaseGuardOptions& options = {});

}  // namespace app
