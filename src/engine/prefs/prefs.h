#pragma once
// The key-value store of integer preferences, kept as a small JSON object in one file.
//
// Every change is written through at once (atomically: temp file, fsync, rename, fsync of the folder), so a
// value that was set survives a killed process and a power loss. A missing, empty or corrupt file reads as
// empty (logged once), as does one larger than MAX_FILE_BYTES; entries that are not 32-bit integers are
// skipped (logged).
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // A larger file is not read (a store of a few keys takes a few hundred bytes).
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

    // The store in `file`; read on first use.
    explicit Prefs(std::filesystem::path file);

    int get_int(std::string_view key, int default_value = 0);
    // Sets and writes through; returns whether the write succeeded (the value is kept in memory anyway).
    bool set_int(std::string_view key, int value);
    bool has_key(std::string_view key);
    bool delete_key(std::string_view key);
    // Writes every entry now. Returns false, with one error line naming the file, when it fails.
    bool save();

    const std::filesystem::path& file() const { return _file; }

private:
    void load_once();

    std::filesystem::path _file;
    std::map<std::string, int, std::less<>> _values;
    bool _loaded = false;
};

// The application's store: "prefs.json" in the data folder, opened on first use. frame_loop().reset()
// drops it, so the next use reopens it (from the data folder set at that time).
Prefs& prefs();

}  // namespace engine
