#pragma once
// The persistent, per-user data folder: the installed databases and the preferences file live here.
#include <filesystem>
#include <string>

namespace engine {

// Where the data folder comes from, first match wins.
struct DataDirSources {
    std::string explicit_dir;   // the app's --data-dir
    std::string env_data_dir;   // the variable the app identity names ($GAME_DATA_DIR)
    std::string xdg_data_home;  // $XDG_DATA_HOME (used only when absolute), + "/" + the app's name
    std::string home;           // $HOME, + "/.local/share/" + the app's name
};

// The folder the sources name, without touching the disk; empty when none is usable. Without an
// `app_name` only the explicit folder and the variable's are usable.
std::filesystem::path resolve_data_dir(const DataDirSources& sources, const std::string& app_name);

// Uses `dir` from now on (for the engine context's lifetime); an empty path returns to the environment's
// choice.
void set_data_dir(std::filesystem::path dir);
// The data folder (explicit setting, then the environment), created when missing. When it cannot be
// created, one error line names it and it is returned anyway (opens inside it then fail by name).
std::filesystem::path data_dir();

}  // namespace engine
