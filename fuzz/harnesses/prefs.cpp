// The preferences file on any bytes, as the game opens it at start: a corrupt entry reads as missing, a
// corrupt file is kept aside whole (never written over) and the store starts empty. Whatever was read must
// survive a save and a fresh read, and a value set must read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/prefs/prefs.h"
#include "support/fuzz_support.h"

namespace {

constexpr const char* KEYS[] = {"SoundOff", "GDPRAccepted", "LevelPlayCount"};

struct Entry {
    bool present = false;
    int value = 0;
    bool operator==(const Entry&) const = default;
};

Entry read_entry(engine::Prefs& prefs, const char* key) {
    const Entry entry{prefs.has_key(key), prefs.get_int(key, 1)};
    // A missing key reads as the default given, whichever it is.
    if (!entry.present && (entry.value != 1 || prefs.get_int(key, 2) != 2))
        fuzz_support::fail("a missing key has a value");
    return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz_support::silence_logs(), true);
    (void)quiet;
    const std::filesystem::path file = fuzz_support::scratch_dir() / "prefs.json";
    const std::filesystem::path aside = fuzz_support::scratch_dir() / "prefs.json.unreadable-1";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
    fuzz_support::write_file(file, data, size);

    engine::Prefs read(file);
    Entry entries[std::size(KEYS)];
    for (size_t k = 0; k < std::size(KEYS); ++k) entries[k] = read_entry(read, KEYS[k]);
    if (std::filesystem::exists(aside, ec)) {
        std::string kept, error;
        engine::read_whole_file(aside, kept, error);
        if (kept != std::string(reinterpret_cast<const char*>(data), size))
            fuzz_support::fail("a file kept aside is not the file as it was");
        for (const Entry& entry : entries)
            if (entry.present) fuzz_support::fail("a file kept aside gave entries");
    }
    if (!read.save()) fuzz_support::fail("the preferences could not be saved to the scratch folder");

    engine::Prefs again(file);
    for (size_t k = 0; k < std::size(KEYS); ++k)
        if (!(read_entry(again, KEYS[k]) == entries[k])) fuzz_support::fail("an entry changed over a save");
    if (!again.set_int("LevelPlayCount", 7)) fuzz_support::fail("a value could not be set");
    if (engine::Prefs(file).get_int("LevelPlayCount") != 7) fuzz_support::fail("a value set did not read back");
    return 0;
}
