#pragma once
// The key-value store of integer preferences, kept as a small JSON object in one file.
//
// Every change is written through at once (atomically: temp file, fsync, rename, fsync of the folder), so a
// value that was set survives a killed process and a power loss. A missing file reads as empty. A file that
// cannot be read or parsed (refused, not a regular file, larger than MAX_FILE_BYTES, empty, truncated, not
// JSON) is never written over: it is moved aside as "prefs.json.unreadable-N" (logged once) and the store
// starts empty; when it cannot be moved the store keeps its values in memory only, writes nothing, and
// open() reports why. An entry that is not a 32-bit integer (text, a fraction, a number too large for
// any type) is dropped alone, with one line.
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

    // Reads the file now; false with `error` (one line naming the file and the cause) when it could be
    // neither read nor moved aside, in which case nothing is ever written to it.
    bool open(std::string& error);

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
    void keep_aside(const std::string& why);

    std::filesystem::path _file;
    std::map<std::string, int, std::less<>> _values;
    bool _loaded = false;
    // Why the file is left alone and nothing is written; empty when the store is usable.
    std::string _blocked;
};

// The engine context's store: "prefs.json" in the data folder, opened on first use (from the data folder
// set at that time).
Prefs& prefs();

}  // namespace engine
