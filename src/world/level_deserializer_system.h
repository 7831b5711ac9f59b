#pragma once
// LevelDeserializerSystem: turns a level's region entries into scene objects and runtime records: a root
// node per region, its blocks from templates of the "Blocks" resource folder, parent links, tween events,
// camera views and running timelines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/core/sserializable.h"
#include "world/level_json_data.h"
#include "world/level_regions.h"

namespace Vesper::World {

class LevelDeserializerSystem {
public:
    // Builds every enabled region under `scene_transform` (nodes Region0, Region1, ...; only the first
    // active) and fills `result_regions`, made when absent. Nothing without a scene node.
    static void level_regions_load(const std::vector<ISLevelRegionJsonData>& regions,
                                   engine::Transform* scene_transform, std::shared_ptr<LevelRegions>& result_regions,
                                   bool keep_scene);
    // Builds one region under its root node.
    static std::shared_ptr<LevelRegionRuntimeData> deserialize_region(engine::Transform* region_transform,
                                                                      const ISLevelRegionJsonData& region_data,
                                                                      int32_t region_index);
    // One block from its template; nullptr, with "Empty prefab!" and the name logged, when there is none.
    static ::Vesper::SSerializable* create_block(engine::Transform* region_transform,
                                                 const SSerializableTransformJsonData& b, bool update_bounds,
                                                 const std::string& prefab_name_override, bool pool);
    static engine::GameObject* instantiate_method(const engine::GameObject& prefab, engine::Transform* parent);
};

}  // namespace Vesper::World
