#pragma once
// What the engine needs of the application's name, handed to it by the application (GameHost) rather
// than written into the engine: the folder name of the data folder and the installed package, the lock
// file's name and the environment variable that names the data folder.
#include <string>

namespace engine {

struct AppIdentity {
    std::string name;               // "game": ~/.local/share/game, <prefix>/share/game/package, game.lock
    std::string data_dir_variable;  // "GAME_DATA_DIR": the environment's choice of data folder

    std::string lock_file_name() const { return name + ".lock"; }
};

// The current engine context's identity; empty (no name) until the application sets it, and then the
// folders that need a name (the user's data folder, the installed package) are not looked for.
const AppIdentity& app_identity();
void set_app_identity(AppIdentity identity);

}  // namespace engine
