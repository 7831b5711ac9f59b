#pragma once
// Notices that a folder's files were written: a fingerprint of each regular file's name, size and time of
// last write, compared with the one taken at the last look. Cheap enough to look every frame (a few files).
#include <cstdint>
#include <filesystem>

namespace app {

class FolderChanges {
public:
    explicit FolderChanges(std::filesystem::path folder);

    // true when a file was added, removed, resized or written since the last call (or since the watch
    // began, for the first one). A folder that cannot be read counts as empty.
    bool changed();

private:
    uint64_t fingerprint() const;

    std::filesystem::path _folder;
    uint64_t _last;
};

}  // namespace app
