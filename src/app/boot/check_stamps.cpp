#include "app/boot/check_stamps.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <sstream>
#include <string>

#include "engine/core/atomic_file.h"

namespace app {
namespace {

constexpr std::string_view HEADER = "fangwick database check stamps";
constexpr int64_t NS_PER_SECOND = 1'000'000'000;
// Far more than three databases and their packaged copies ever take.
constexpr std::size_t MAX_STAMPS_BYTES = 64 * 1024;

int64_t nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * NS_PER_SECOND + t.tv_nsec; }

bool absent(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

std::optional<FileIdentity> database_identity(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (!absent(file.string() + suffix)) return std::nullopt;
    return FileIdentity{.device = static_cast<uint64_t>(info.st_dev),
                        .inode = static_cast<uint64_t>(info.st_ino),
                        .size = static_cast<uint64_t>(info.st_size),
                        .modified_ns = nanoseconds(info.st_mtim),
                        .changed_ns = nanoseconds(info.st_ctim)};
}

CheckStamps CheckStamps::read(const std::filesystem::path& file, std::string_view version) {
    CheckStamps stamps;
    std::string text, error;
    if (!engine::read_whole_file(file, text, error, MAX_STAMPS_BYTES)) return stamps;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != std::string(HEADER) + " " + std::string(version)) return stamps;
    std::map<std::string, FileIdentity> files;
    while (std::getline(in, line)) {
        // The identity's five numbers, a tab, the path (which may hold spaces but no line break).
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return stamps;
        std::istringstream numbers(line.substr(0, tab));
        FileIdentity identity;
        if (!(numbers >> identity.device >> identity.inode >> identity.size >> identity.modified_ns >>
              identity.changed_ns) ||
            !(numbers >> std::ws).eof())
            return stamps;
        files[line.substr(tab + 1)] = identity;
    }
    stamps._files = std::move(files);
    return stamps;
}

bool CheckStamps::matches(const std::filesystem::path& file, const std::optional<FileIdentity>& identity) const {
    if (!identity) return false;
    const auto it = _files.find(file.string());
    return it != _files.end() && it->second == *identity;
}

void CheckStamps::add(const std::filesystem::path& file, const std::optional<FileIdentity>& identity, int64_t now_ns) {
    if (!identity || identity->changed_ns > now_ns - NS_PER_SECOND || identity->modified_ns > now_ns - NS_PER_SECOND)
        return;
    const std::string name = file.string();
    if (name.find('\n') != std::string::npos || name.find('\t') != std::string::npos) return;
    _files[name] = *identity;
}

std::string CheckStamps::text(std::string_view version) const {
    std::ostringstream out;
    out << HEADER << ' ' << version << '\n';
    for (const auto& [name, id] : _files)
        out << id.device << ' ' << id.inode << ' ' << id.size << ' ' << id.modified_ns << ' ' << id.changed_ns << '\t'
            << name << '\n';
    return out.str();
}

int64_t real_time_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

}  // namespace app
