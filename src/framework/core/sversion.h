#pragma once
// SVersion: a declared version record kind; no operation of the game reads or writes it.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/record.h"
#include "framework/ids/xxhash.h"

namespace Vesper {

class SVersion {
public:
    static constexpr uint32_t ID = XXHash::of("SVersion");

    int32_t version = 0;
    std::string version_str;

    static constexpr auto fields() {
        return std::tuple{engine::field("version", &SVersion::version),
                          engine::field("version_str", &SVersion::version_str)};
    }
};

}  // namespace Vesper
