#include "engine/resources/package.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/resources/app_identity.h"
#include "engine/resources/resource_path.h"

namespace engine {

void Package::set_dir(std::filesystem::path dir) { _explicit_dir = std::move(dir); }

std::filesystem::path Package::dir() const { return resolve_dir(_explicit_dir, app_identity().name); }

std::filesystem::path Package::resolve_dir(const std::filesystem::path& explicit_dir, const std::string& app_name) {
    if (!explicit_dir.empty()) return explicit_dir;
    const std::filesystem::path exe = executable_dir();
    std::filesystem::path beside = exe / "package";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    if (exe.filename() == "bin" && !app_name.empty()) {
        std::filesystem::path installed = exe.parent_path() / "share" / app_name / "package";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return beside;
}

std::optional<std::filesystem::path> Package::asset_file(std::string_view name) const {
    if (!is_safe_relative_path(name)) {
        log::error("Refused packaged asset name that leaves the package: " + std::string(name));
        return std::nullopt;
    }
    return assets_dir() / std::filesystem::path(name);
}

std::filesystem::path executable_dir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
#ifdef __EMSCRIPTEN__
    // Under Node the process is the interpreter: the program is the first script on its command line.
    if (!ec && exe.filename().string().starts_with("node")) {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        for (std::string arg; std::getline(in, arg, '\0');) {
            if (arg.ends_with(".js")) return std::filesystem::absolute(arg, ec).parent_path();
        }
    }
#endif
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine
