#pragma once
// Claims the data folder for this game before anything in it is read or written.
#include <filesystem>
#include <stdexcept>

#include "engine/resources/app_identity.h"
#include "engine/resources/data_folder_lock.h"

namespace app {

// The game's name as the engine gets it (GameHost hands it over): its data folder
// ~/.local/share/fangwick (or $FANGWICK_DATA_DIR), its installed package <prefix>/share/fangwick/package,
// its lock file fangwick.lock.
inline const engine::AppIdentity APP_IDENTITY{"fangwick", "FANGWICK_DATA_DIR"};

// Another running game holds the data folder; the message is the one line to show.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The held lock on `data_dir`, to keep for the rest of the run. Raises DataFolderInUse when another game
// holds it, std::runtime_error naming the folder when it cannot be locked at all.
engine::DataFolderLock take_data_folder(const std::filesystem::path& data_dir);

}  // namespace app
