#pragma once
// SObjectPoolStats: a pool's template name and the most copies it had made at once.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/record.h"

namespace Vesper {

class SObjectPoolStats {
public:
    std::string prefab_name;
    int32_t peak = 0;

    static constexpr auto fields() {
        return std::tuple{engine::field("prefab_name", &SObjectPoolStats::prefab_name),
                          engine::field("peak", &SObjectPoolStats::peak)};
    }
};

}  // namespace Vesper
