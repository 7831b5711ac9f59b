#pragma once
// The level JSON below the top level: region entries with their blocks, tween events, camera views and
// timelines. Each entry applies itself to the scene component made for it (deserialize).
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "framework/camera/scamera_view_data.h"
#include "framework/core/sserializable.h"
#include "framework/timeline/stimeline.h"
#include "world/level_regions.h"

namespace Vesper::World {

struct STransformData {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 localScale = engine::Vec3::one();

    static constexpr auto fields() {
        return std::tuple{engine::field("position", &STransformData::position),
                          engine::field("rotation", &STransformData::rotation),
                          engine::field("localScale", &STransformData::localScale)};
    }
};

struct SObjectTweenEventData {
    // Ease code.
    int32_t easing_type = 0;
    float tween_time = 0.0f;

    static constexpr auto fields() {
        return std::tuple{engine::field("easing_type", &SObjectTweenEventData::easing_type),
                          engine::field("tween_time", &SObjectTweenEventData::tween_time)};
    }
};

// The keys every level object has.
class SSerializableJsonData {
public:
    virtual ~SSerializableJsonData() = default;
    uint32_t id = 0;
    uint32_t parent_id = 0;
    std::string prefabName;
    std::string name;

    // Id, parent id, and the object's name when `name` is not empty.
    virtual void deserialize(::Vesper::SSerializable& b) const;

    static constexpr auto fields() {
        using D = SSerializableJsonData;
        return std::tuple{engine::field("id", &D::id), engine::field("parent_id", &D::parent_id),
                          engine::field("prefabName", &D::prefabName), engine::field("name", &D::name)};
    }
};

// A block: the common keys and its placement (world position and rotation, local scale).
class SSerializableTransformJsonData : public SSerializableJsonData {
public:
    STransformData transform;

    void deserialize(::Vesper::SSerializable& b) const override;

    static constexpr auto fields() {
        return std::tuple_cat(SSerializableJsonData::fields(),
                              std::tuple{engine::field("transform", &SSerializableTransformJsonData::transform)});
    }
};

class ObjectTweenEventJsonData : public SSerializableTransformJsonData {
public:
    SObjectTweenEventData data;

    void deserialize(::Vesper::SSerializable& b) const override;

    static constexpr auto fields() {
        return std::tuple_cat(SSerializableTransformJsonData::fields(),
                              std::tuple{engine::field("data", &ObjectTweenEventJsonData::data)});
    }
};

class CameraViewJsonData : public SSerializableJsonData {
public:
    // Shared with the component built from the entry.
    std::shared_ptr<::Vesper::SCameraViewDataWrapper> data = std::make_shared<::Vesper::SCameraViewDataWrapper>();

    void deserialize(::Vesper::SSerializable& b) const override;

    static constexpr auto fields() {
        return std::tuple_cat(SSerializableJsonData::fields(),
                              std::tuple{engine::field("data", &CameraViewJsonData::data)});
    }
};

class TimelineJsonData : public SSerializableJsonData {
public:
    std::shared_ptr<::Vesper::STimeline> timeline = std::make_shared<::Vesper::STimeline>();
    // Authoring text; not used at run time.
    std::string script;

    static constexpr auto fields() {
        return std::tuple_cat(SSerializableJsonData::fields(),
                              std::tuple{engine::field("timeline", &TimelineJsonData::timeline),
                                         engine::field("script", &TimelineJsonData::script)});
    }
};

class PlayerJsonData : public SSerializableTransformJsonData {};

// One region entry of a level.
class LevelRegionJsonData {
public:
    // The region's LevelRegionData as JSON text.
    std::string regionJson;
    // Skipped entirely when the game runs.
    bool disabled = false;

    // Fills `region_data` from regionJson; false (region_data unchanged) when the text is not a JSON object.
    bool deserialize(LevelRegionData& region_data) const;

    static constexpr auto fields() {
        return std::tuple{engine::field("regionJson", &LevelRegionJsonData::regionJson),
                          engine::field("disabled", &LevelRegionJsonData::disabled)};
    }
};

class ISLevelRegionJsonData : public LevelRegionJsonData {
public:
    std::vector<SSerializableTransformJsonData> other;
    std::vector<ObjectTweenEventJsonData> tweenEvents;
    std::vector<CameraViewJsonData> cameraViews;
    std::vector<TimelineJsonData> timelines;
    PlayerJsonData player_data;

    static constexpr auto fields() {
        using R = ISLevelRegionJsonData;
        return std::tuple_cat(
            LevelRegionJsonData::fields(),
            std::tuple{engine::field("other", &R::other), engine::field("tweenEvents", &R::tweenEvents),
                       engine::field("cameraViews", &R::cameraViews), engine::field("timelines", &R::timelines),
                       engine::field("player_data", &R::player_data)});
    }
};

}  // namespace Vesper::World
