#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace engine {
namespace {

std::string describe(const std::string& what, const std::filesystem::path& path) {
    const int code = errno;
    std::string text = what + " " + path.string() + ": " + std::strerror(code);
    if (code == ENOSPC || code == EDQUOT || code == EFBIG) text += " (the disk is full)";
    if (code == EROFS) text += " (the file system is read-only)";
    return text;
}

// A file descriptor closed on every way out.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    // Closes now, reporting the result (close can report a failed delayed write).
    bool close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates a new temp file beside `path` under a name nobody else uses. O_EXCL with O_NOFOLLOW means an
// existing file or a planted symlink at the chosen name is never opened, so nothing outside is written.
constexpr std::string_view TEMP_MARK = ".tmp-";
constexpr std::size_t TEMP_LETTERS = 8;

int create_unique_temp(const std::filesystem::path& path, std::filesystem::path& temp) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<size_t> letter(0, sizeof LETTERS - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path.string() + std::string(TEMP_MARK);
        for (std::size_t i = 0; i < TEMP_LETTERS; ++i) name += LETTERS[letter(entropy)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            temp = std::move(name);
            return fd;
        }
    }
    temp = path.string() + ".tmp-*";
    return -1;
}

}  // namespace

bool is_atomic_temp_name(std::string_view name) {
    if (name.size() <= TEMP_MARK.size() + TEMP_LETTERS) return false;
    const std::string_view mark = name.substr(name.size() - TEMP_LETTERS - TEMP_MARK.size(), TEMP_MARK.size());
    if (mark != TEMP_MARK) return false;
    for (const char c : name.substr(name.size() - TEMP_LETTERS))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::vector<std::filesystem::path> sweep_atomic_temp_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (!is_atomic_temp_name(path.filename().string())) continue;
        // Only files: a folder or anything else under such a name is not ours.
        std::error_code kind_ec;
        const auto kind = it->symlink_status(kind_ec).type();
        if (kind_ec || (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::symlink))
            continue;
        std::error_code remove_ec;
        if (std::filesystem::remove(path, remove_ec)) removed.push_back(path);
    }
    return removed;
}

std::optional<std::filesystem::path> move_file_aside(const std::filesystem::path& file, std::string_view tag,
                                                     std::string& error) {
    constexpr int MAX_NUMBER = 100000;
    for (int n = 1; n <= MAX_NUMBER; ++n) {
        std::filesystem::path candidate = file;
        candidate += "." + std::string(tag) + "-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(candidate, ec).type() != std::filesystem::file_type::not_found) continue;
        if (::rename(file.c_str(), candidate.c_str()) != 0) {
            error = describe("cannot move aside", file);
            return std::nullopt;
        }
        return candidate;
    }
    error = "no free name to move " + file.string() + " aside";
    return std::nullopt;
}

bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path temp;
    {
        Fd fd(create_unique_temp(path, temp));
        if (fd.get() < 0) {
            error = describe("cannot create", temp);
            return false;
        }
        if (!write_all(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close()) {
            error = describe("cannot write", temp);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = describe("cannot rename to", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        error = describe("cannot sync folder", folder);
        return false;
    }
    return true;
}

bool read_whole_file(const std::filesystem::path& path, std::string& out, std::string& error, std::size_t max_bytes,
                     std::chrono::milliseconds timeout) {
    out.clear();
    const auto start = std::chrono::steady_clock::now();
    // O_NONBLOCK keeps a FIFO planted at the path from blocking the open; regular files ignore it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = describe("cannot open", path);
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = describe("cannot inspect", path);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file: " + path.string();
        return false;
    }
    const auto too_large = [&] {
        out.clear();
        error = "larger than " + std::to_string(max_bytes) + " bytes: " + path.string();
        return false;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return too_large();
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        if (timeout != std::chrono::milliseconds::max() && std::chrono::steady_clock::now() - start > timeout) {
            out.clear();
            error = "timed out reading " + path.string();
            return false;
        }
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.clear();
            error = describe("cannot read", path);
            return false;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (static_cast<size_t>(n) > max_bytes - out.size()) return too_large();
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace engine
