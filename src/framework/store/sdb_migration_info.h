#pragma once
// The migration record of a packaged database: which application version the file was built for and
// whether a newer application may replace an installed copy with its own packaged one.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/record.h"

namespace Vesper {

struct SDBMigrationInfo {
    // Its row id in table "meta" (not stored in the JSON).
    static constexpr uint32_t ID = 1443428288;

    std::string version;
    bool migrate = false;

    static constexpr auto fields() {
        return std::tuple{engine::field("version", &SDBMigrationInfo::version),
                          engine::field("migrate", &SDBMigrationInfo::migrate)};
    }
};

}  // namespace Vesper
