#include "app/web/folder_changes.h"

#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

// FNV-1a over the bytes of `value`, folded into `hash`.
template <class T>
void mix(uint64_t& hash, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
}

void mix_text(uint64_t& hash, const std::string& text) {
    for (const char c : text) mix(hash, c);
    mix(hash, '\0');
}

}  // namespace

FolderChanges::FolderChanges(std::filesystem::path folder) : _folder(std::move(folder)), _last(fingerprint()) {}

bool FolderChanges::changed() {
    const uint64_t now = fingerprint();
    return std::exchange(_last, now) != now;
}

uint64_t FolderChanges::fingerprint() const {
    // The directory iterator's order is the file system's; XOR of per-file hashes does not depend on it.
    uint64_t combined = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        uint64_t hash = 0xCBF29CE484222325ull;
        mix_text(hash, it->path().lexically_relative(_folder).string());
        mix(hash, static_cast<uint64_t>(it->file_size(ec)));
        mix(hash, static_cast<int64_t>(it->last_write_time(ec).time_since_epoch().count()));
        combined ^= hash;
    }
    return combined;
}

}  // namespace app
