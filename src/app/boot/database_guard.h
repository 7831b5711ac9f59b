#pragma once
// Checks the game's three database files before the framework boot opens them, so that a damaged file
// never stops the game: an installed file that is not a sound database of the expected layout (missing
// tables, truncated, not SQLite at all) is kept aside under a new name, never deleted, and the boot
// copies a fresh one out of the package. Each problem is one log line naming the file.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct DatabaseGuardResult {
    // False when some database has neither a usable installed copy nor a usable packaged one; `error`
    // then names it and the game cannot start.
    bool ok = true;
    std::string error;
    // The installed files moved aside, by their new names.
    std::vector<std::filesystem::path> kept_aside;
};

// Checks "vesper", "game_world" and "game_world_state" in the data folder and the package's assets/.
DatabaseGuardResult guard_databases(const std::filesystem::path& data_dir, const std::filesystem::path& assets_dir);

// Why `file` is not a usable database with `tables`, or empty when it is.
std::string database_problem(const std::filesystem::path& file, const std::vector<std::string>& tables);

}  // namespace app
