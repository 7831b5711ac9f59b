#include "framework/store/database_side_files.h"

#include <system_error>
#include <utility>
#include <vector>

namespace Vesper {
namespace {

namespace fs = std::filesystem;

bool taken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

std::optional<fs::path> move_aside(const fs::path& file, std::string_view tag, bool with_main, std::string& error) {
    std::vector<std::string> suffixes;
    if (with_main && taken(file)) suffixes.emplace_back("");
    for (const char* suffix : SIDE_FILE_SUFFIXES)
        if (taken(with_suffix(file, suffix))) suffixes.emplace_back(suffix);
    if (suffixes.empty()) return file;

    constexpr int MAX_NUMBER = 100000;
    fs::path base;
    for (int n = 1; n <= MAX_NUMBER && base.empty(); ++n) {
        const fs::path candidate = with_suffix(file, "." + std::string(tag) + "-" + std::to_string(n));
        bool free = !taken(candidate);
        for (const char* suffix : SIDE_FILE_SUFFIXES) free = free && !taken(with_suffix(candidate, suffix));
        if (free) base = candidate;
    }
    if (base.empty()) {
        error = "no free name to keep " + file.string() + " aside";
        return std::nullopt;
    }

    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const std::string& suffix : suffixes) {
        const fs::path from = with_suffix(file, suffix), to = with_suffix(base, suffix);
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            error = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
            return std::nullopt;
        }
        moved.emplace_back(from, to);
    }
    return base;
}

}  // namespace

std::optional<fs::path> keep_database_aside(const fs::path& file, std::string_view tag, std::string& error) {
    return move_aside(file, tag, true, error);
}

std::optional<fs::path> keep_side_files_aside(const fs::path& file, std::string_view tag, std::string& error) {
    return move_aside(file, tag, false, error);
}

}  // namespace Vesper
