#pragma once
// The small components that carry level data in the scene.
#include <memory>
#include <string>

#include "framework/camera/scamera_view_data.h"
#include "framework/core/singleton.h"
#include "framework/core/sserializable.h"
#include "world/level_data.h"
#include "world/level_json_data.h"
#include "world/level_regions.h"

namespace Vesper::World {

// The scene's level holder; its info is replaced at every load.
class LevelAuthoring : public ::Vesper::SSingleton<LevelAuthoring> {
public:
    std::shared_ptr<LevelInfo> info;
};

// A region's runtime record in the scene; the game neither makes nor reads it.
class LevelRegionAuthoring : public engine::Component {
public:
    std::shared_ptr<LevelRegionRuntimeData> region;
};

// One camera view of a region, found by id or by name through the id registry.
class SCameraViewDataAuthoring : public ::Vesper::SSerializable {
public:
    std::shared_ptr<::Vesper::SCameraViewDataWrapper> camera_view_data =
        std::make_shared<::Vesper::SCameraViewDataWrapper>();
};

// A timeline's authoring text; not used at run time.
class STimelineAuthoring : public ::Vesper::SSerializable {
public:
    std::string script;
};

// A tween event of a level object: its ease and duration.
class SObjectTweenEvent : public ::Vesper::SSerializable {
public:
    SObjectTweenEventData data;
};

}  // namespace Vesper::World
