#pragma once
// What the start-up's full check of the databases last found sound, kept beside them so the next start
// can skip checking a file that has not changed since: each file is named with its identity (device,
// inode, size, modification and change times in nanoseconds). The change time moves on every write,
// rename, truncation or permission change through the file system, and no program can set it back, so a
// file that still has its stamped identity holds the bytes that were checked. Only files the game never
// writes are stamped (the packaged databases and the installed copies of packaged content); the player's
// progress changes at every start and is checked every time.
//
// The stamps are a shortcut, never a verdict: a stamps file that is missing, unreadable, of another game
// version or naming the file differently only means the full check runs. A file changed in the last
// second is not stamped (its change time may not have moved yet for a write in the same clock tick), nor
// is a file with a log or journal beside it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The name of the stamps file in the data folder.
inline constexpr const char* CHECK_STAMPS_FILE = "databases.checked";

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `file` (a link is not followed): nothing when it is not a regular
// file, or when a log or journal file (-wal, -shm, -journal) is beside it.
std::optional<FileIdentity> database_identity(const std::filesystem::path& file);

class CheckStamps {
public:
    // The stamps in `file`, written by this game version; none when it is missing or does not parse.
    static CheckStamps read(const std::filesystem::path& file, std::string_view version);

    // Whether `file` was stamped with exactly `identity`.
    bool matches(const std::filesystem::path& file, const std::optional<FileIdentity>& identity) const;
    // Records that `file`, with `identity` taken before its check, was found sound; a file changed within
    // the second before `now_ns` (the real-time clock) is left out.
    void add(const std::filesystem::path& file, const std::optional<FileIdentity>& identity, int64_t now_ns);

    // The file's text for this game version.
    std::string text(std::string_view version) const;
    bool operator==(const CheckStamps&) const = default;

private:
    std::map<std::string, FileIdentity> _files;
};

// The real-time clock in nanoseconds, as file times are kept.
int64_t real_time_ns();

}  // namespace app
