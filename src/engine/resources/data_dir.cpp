#include "engine/resources/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/context/engine_context.h"
#include "engine/core/log.h"
#include "engine/resources/app_identity.h"

namespace engine {
namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string home_dir() {
    std::string home = env("HOME");
    if (home.empty())
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    return home;
}

}  // namespace

std::filesystem::path resolve_data_dir(const DataDirSources& sources, const std::string& app_name) {
    if (!sources.explicit_dir.empty()) return sources.explicit_dir;
    if (!sources.env_data_dir.empty()) return sources.env_data_dir;
    if (app_name.empty()) return {};
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (!sources.xdg_data_home.empty() && sources.xdg_data_home.front() == '/')
        return std::filesystem::path(sources.xdg_data_home) / app_name;
    if (!sources.home.empty()) return std::filesystem::path(sources.home) / ".local" / "share" / app_name;
    return {};
}

std::filesystem::path data_dir() {
    const AppIdentity& identity = app_identity();
    const std::string variable = identity.data_dir_variable;
    std::filesystem::path dir =
        resolve_data_dir({EngineContext::current().data_dir_setting().string(),
                          variable.empty() ? "" : env(variable.c_str()), env("XDG_DATA_HOME"), home_dir()},
                         identity.name);
    if (dir.empty()) {
        log::error("No data folder: set --data-dir" + (variable.empty() ? "" : " or " + variable));
        return dir;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) log::error("Cannot create the data folder " + dir.string() + ": " + ec.message());
    }
    return dir;
}

}  // namespace engine
