#pragma once
// A level's regions at run time: each region has a root node under the level root, its start camera
// view and the camera views built for it. Only one region is current at a time.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/camera/scamera_view_data.h"

namespace Vesper::World {

class SCameraViewDataAuthoring;

// The stored description of one region (the JSON inside a region entry's "regionJson").
struct LevelRegionData {
    // Built but not used: hidden and dropped from the region list.
    bool disabled = false;
    // World position of the region root; also added to the start view's position at load.
    engine::Vec3 position;
    // The region's start camera view.
    SCameraViewData camera_view;

    static constexpr auto fields() {
        return std::tuple{engine::field("disabled", &LevelRegionData::disabled),
                          engine::field("position", &LevelRegionData::position),
                          engine::field("camera_view", &LevelRegionData::camera_view)};
    }
};

// One built region.
class LevelRegionRuntimeData {
public:
    engine::Ref<engine::Transform> region_transform;
    std::vector<engine::Ref<SCameraViewDataAuthoring>> camera_views;
    LevelRegionData data;
    // The entry's position in the level's region list, counting skipped entries.
    int32_t region_index = 0;

    bool disabled() const { return data.disabled; }
};

// The regions of the loaded level, in build order, and which one is current.
class LevelRegions {
public:
    std::vector<std::shared_ptr<LevelRegionRuntimeData>> regions;

    int32_t count() const { return static_cast<int32_t>(regions.size()); }
    int32_t current_index() const { return _current_index; }
    // The region at the current index; nullptr past the end.
    LevelRegionRuntimeData* current() const;
    // The region before the current one; nullptr for the first.
    LevelRegionRuntimeData* previous() const;
    bool is_final() const { return _current_index + 1 >= count(); }
    // Moves on by one without a bound check (current() then gives nullptr past the end).
    void set_next() { ++_current_index; }
    void clear();
    // Hides and drops the disabled regions, keeps the first enabled one as current and deactivates the
    // roots of the others.
    void init();

private:
    int32_t _current_index = 0;
};

}  // namespace Vesper::World
