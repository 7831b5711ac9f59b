#include "engine/resources/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace engine {
namespace {

pid_t read_holder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    return ec == std::errc() && pid > 0 ? pid : 0;
}

void write_holder(int fd) {
    // Only a hint for a refused second game; the lock itself does not depend on it. Written over the last
    // holder's number, then cut to its length only when that was longer: a number as long as the last one
    // (the usual case) leaves the file's size, and so its blocks, as they were.
    const std::string text = std::to_string(::getpid()) + "\n";
    const ssize_t n = ::pwrite(fd, text.data(), text.size(), 0);
    struct stat info {};
    if (n == static_cast<ssize_t>(text.size()) && ::fstat(fd, &info) == 0 &&
        info.st_size > static_cast<off_t>(text.size())) {
        [[maybe_unused]] const int rc = ::ftruncate(fd, static_cast<off_t>(text.size()));
    }
}

}  // namespace

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder, const std::string& file_name) {
    DataFolderLock lock;
    const std::filesystem::path file = folder / file_name;
    // Opening an existing lock file changes nothing in it; a read-only file system still allows the lock
    // through a read-only descriptor, and the databases then report the folder as read-only themselves.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool writable = true;
    int open_error = errno;
    if (fd < 0 && (open_error == EROFS || open_error == EACCES)) {
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0) {
        lock._error = "cannot open the lock file " + file.string() + ": " + std::strerror(open_error);
        return lock;
    }
    lock._fd = fd;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        if (errno == EWOULDBLOCK) {
            lock._outcome = Outcome::InUse;
            lock._holder = read_holder(fd);
        } else {
            lock._error = "cannot lock " + file.string() + ": " + std::strerror(errno);
        }
        lock.release();
        return lock;
    }
    if (writable) write_holder(fd);
    lock._outcome = Outcome::Held;
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _outcome(other._outcome),
      _holder(other._holder),
      _error(std::move(other._error)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        release();
        _fd = std::exchange(other._fd, -1);
        _outcome = other._outcome;
        _holder = other._holder;
        _error = std::move(other._error);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
    // Closing the only descriptor drops the lock; the file stays, so the next game reuses it untouched.
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

}  // namespace engine
