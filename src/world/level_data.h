#pragma once
// The stored level (table "levels" of the world database) and its small companions.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "framework/core/smeta_base.h"
#include "framework/core/sobject.h"
#include "world/level_json_data.h"

namespace Vesper::World {

// Level information handed to the scene's LevelAuthoring; it has no fields.
class LevelInfo {
public:
    std::shared_ptr<LevelInfo> clone() const { return std::make_shared<LevelInfo>(); }
    static constexpr auto fields() { return std::tuple{}; }
};

class LevelData : public ::Vesper::SObject {
public:
    LevelInfo info;
    std::vector<ISLevelRegionJsonData> regions;

    static constexpr auto fields() {
        return std::tuple_cat(::Vesper::SObject::fields(), std::tuple{engine::field("info", &LevelData::info),
                                                                      engine::field("regions", &LevelData::regions)});
    }
};

// Level metadata; the game neither reads nor writes it.
class SLevelMeta : public ::Vesper::SMetaBase {
public:
    bool in_build = false;

    static constexpr auto fields() {
        return std::tuple_cat(::Vesper::SMetaBase::fields(), std::tuple{engine::field("in_build", &SLevelMeta::in_build)});
    }
};

}  // namespace Vesper::World
