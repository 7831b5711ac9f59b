#pragma once
// The files SQLite keeps beside a database file, and moving a database aside without separating it from
// them: a write-ahead log or rollback journal can hold the file's last saves, so it is never deleted.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Vesper {

// The write-ahead log, its shared-memory index and the rollback journal, as suffixes of the file's name.
inline constexpr std::array<const char*, 3> SIDE_FILE_SUFFIXES{"-wal", "-shm", "-journal"};

// Renames `file` and whichever of its side files exist to `file` + "." + `tag` + "-N" (+ the same
// suffix), N the first number for which none of those names is taken, so SQLite can still open the
// moved file together with its log. Returns the new name of the main file; on failure nothing is moved
// (what was renamed is renamed back) and `error` names the file.
std::optional<std::filesystem::path> keep_database_aside(const std::filesystem::path& file, std::string_view tag,
                                                         std::string& error);

// The same for the side files alone, when the main file is gone or about to be replaced. Returns the
// common new name (without suffix), or the unchanged `file` when there were none to move.
std::optional<std::filesystem::path> keep_side_files_aside(const std::filesystem::path& file, std::string_view tag,
                                                           std::string& error);

}  // namespace Vesper
