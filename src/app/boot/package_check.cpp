#include "app/boot/package_check.h"

#include <system_error>

namespace app {

std::optional<std::string> package_problem(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return ec && ec != std::errc::no_such_file_or_directory ? "cannot be read: " + ec.message()
                                                                : std::string("no such folder");
    // A packaged file gone from a package is the start-up checks' to report: an installed copy may do.
    for (const char* part : {"assets", "resources"})
        if (!fs::is_directory(dir / part, ec)) return std::string("no ") + part + "/ folder";
    return std::nullopt;
}

}  // namespace app
