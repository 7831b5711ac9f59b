#pragma once
// The application package: a folder with `assets/` (the database files that are copied out on first run)
// and `resources/<Data|Sounds|Textures|Materials|Prefabs>/...` (the loadable assets).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/context/engine_key.h"

namespace engine {

class Package {
public:
    explicit Package(EngineKey) {}

    // Uses `dir` from now on (the app's --package DIR); an empty path returns to the default.
    void set_dir(std::filesystem::path dir);
    // The folder set explicitly, else `package/` next to the executable, else, for an installed executable
    // in <prefix>/bin, <prefix>/share/<the app's name>/package.
    std::filesystem::path dir() const;
    // The folder dir() gives when `explicit_dir` is set (or empty), for the app named `app_name`, without
    // a context.
    static std::filesystem::path resolve_dir(const std::filesystem::path& explicit_dir, const std::string& app_name);
    std::filesystem::path assets_dir() const { return dir() / "assets"; }
    std::filesystem::path resources_dir() const { return dir() / "resources"; }
    // The packaged file `name` in assets/; nullopt, with one error line, when `name` would leave that folder.
    std::optional<std::filesystem::path> asset_file(std::string_view name) const;

private:
    std::filesystem::path _explicit_dir;
};

Package& package();

// The folder of the running executable (empty when it cannot be determined).
std::filesystem::path executable_dir();

}  // namespace engine
