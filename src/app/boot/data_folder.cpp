#include "app/boot/data_folder.h"

#include <string>

namespace app {

engine::DataFolderLock take_data_folder(const std::filesystem::path& data_dir) {
    engine::DataFolderLock lock = engine::DataFolderLock::take(data_dir, APP_IDENTITY.lock_file_name());
    switch (lock.outcome()) {
        case engine::DataFolderLock::Outcome::Held:
            break;
        case engine::DataFolderLock::Outcome::InUse: {
            const std::string holder =
                lock.holder() > 0 ? " (process " + std::to_string(lock.holder()) + ")" : std::string();
            throw DataFolderInUse("the data folder " + data_dir.string() + " is in use by another running game" +
                                  holder);
        }
        case engine::DataFolderLock::Outcome::Failed:
            throw std::runtime_error("the data folder " + data_dir.string() + " cannot be used: " + lock.error());
    }
    return lock;
}

}  // namespace app
