#include "world/player_record_store.h"

#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/resources/data_dir.h"

namespace Vesper::World::detail {

bool keep_row_aside(uint32_t id, const std::string& raw, const std::vector<std::string>& refused) {
    std::string fields;
    for (const std::string& name : refused) fields += (fields.empty() ? "" : ", ") + name;
    const std::filesystem::path folder = engine::data_dir();
    constexpr int MAX_NUMBER = 100000;
    for (int n = 1; n <= MAX_NUMBER; ++n) {
        const std::filesystem::path kept =
            folder / ("game_world_state.kept-" + std::to_string(id) + "-" + std::to_string(n) + ".json");
        std::error_code ec;
        if (std::filesystem::symlink_status(kept, ec).type() != std::filesystem::file_type::not_found) continue;
        std::string error;
        if (!engine::write_file_atomically(kept, raw, error)) break;
        engine::log::error("Player record " + std::to_string(id) + " has fields out of range (" + fields +
                           "): they read as their defaults, the row as it was is kept in " + kept.string());
        return true;
    }
    engine::log::error("Player record " + std::to_string(id) + " has fields out of range (" + fields +
                       ") and cannot be kept aside in " + folder.string() +
                       ": the stored row is left as it is for this run");
    return false;
}

}  // namespace Vesper::World::detail
