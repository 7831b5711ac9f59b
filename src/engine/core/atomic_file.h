#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces `path` with `bytes` so that a crash or power loss at any moment leaves either the old content
// or the new, never a mix: writes a new temp file beside it (`path` + ".tmp-" + a unique suffix, created
// exclusively, so two writers never share one and a symlink planted there is never followed), fsyncs it,
// renames it over `path`, fsyncs the folder.
// Returns false with `error` set (and `path` untouched) on failure.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Whether `name` is a temp file name write_file_atomically makes: a name, ".tmp-" and 8 letters or digits.
bool is_atomic_temp_name(std::string_view name);

// Deletes every file directly in `folder` whose name is_atomic_temp_name (and nothing else): the leftovers
// of writes a killed process never finished. Call it only while no other process writes there (holding the
// folder's lock). Returns the names removed.
std::vector<std::filesystem::path> sweep_atomic_temp_files(const std::filesystem::path& folder);

// Renames `file` to `file` + "." + `tag` + "-N", N the first number whose name is free. Returns the new
// name; nothing, with `error` naming the file and the cause, when it cannot be moved.
std::optional<std::filesystem::path> move_file_aside(const std::filesystem::path& file, std::string_view tag,
                                                     std::string& error);

// The most read_whole_file reads unless its caller says otherwise.
constexpr std::size_t DEFAULT_MAX_FILE_BYTES = std::size_t{64} << 20;

// Reads the whole regular file at `path` into `out`: the one reader of files of outside bytes. Returns false
// with `error` set, naming the file, when it is missing, not a regular file (a FIFO, a device, a folder),
// unreadable, larger than `max_bytes`, or when reading takes longer than `timeout`; `out` is then empty.
bool read_whole_file(const std::filesystem::path& path, std::string& out, std::string& error,
                     std::size_t max_bytes = DEFAULT_MAX_FILE_BYTES,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds::max());

}  // namespace engine
