#pragma once
// One running game per data folder: an advisory lock (flock) on a lock file inside the folder, held for as
// long as the object lives. The kernel drops it when the process ends, however it ends, so a crashed game
// never leaves the folder locked.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome {
        Held,    // this process holds the folder
        InUse,   // another process holds it; nothing in the folder was changed
        Failed,  // the lock file cannot be opened or locked (see error())
    };

    // Tries once, without waiting, on the lock file `file_name` in `folder` (AppIdentity::lock_file_name).
    // The holder writes its process id into the lock file, so a refused caller can name it.
    static DataFolderLock take(const std::filesystem::path& folder, const std::string& file_name);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    Outcome outcome() const { return _outcome; }
    bool held() const { return _outcome == Outcome::Held; }
    // InUse: the holder's process id as its lock file gives it, or 0 when unknown.
    pid_t holder() const { return _holder; }
    // Failed: what went wrong, naming the lock file.
    const std::string& error() const { return _error; }

private:
    DataFolderLock() = default;
    void release();

    int _fd = -1;
    Outcome _outcome = Outcome::Failed;
    pid_t _holder = 0;
    std::string _error;
};

}  // namespace engine
