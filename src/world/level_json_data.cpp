#include "world/level_json_data.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "world/level_authoring.h"

namespace Vesper::World {

void SSerializableJsonData::deserialize(::Vesper::SSerializable& b) const {
    b.id = id;
    b.parent_id = parent_id;
    if (!name.empty()) b.game_object().set_name(name);
}

void SSerializableTransformJsonData::deserialize(::Vesper::SSerializable& b) const {
    SSerializableJsonData::deserialize(b);
    engine::Transform& t = b.transform();
    t.set_position(transform.position);
    t.set_rotation(transform.rotation);
    t.set_local_scale(transform.localScale);
}

void ObjectTweenEventJsonData::deserialize(::Vesper::SSerializable& b) const {
    SSerializableTransformJsonData::deserialize(b);
    if (auto* event = dynamic_cast<SObjectTweenEvent*>(&b)) event->data = data;
}

void CameraViewJsonData::deserialize(::Vesper::SSerializable& b) const {
    SSerializableJsonData::deserialize(b);
    if (auto* view = dynamic_cast<SCameraViewDataAuthoring*>(&b)) view->camera_view_data = data;
}

bool LevelRegionJsonData::deserialize(LevelRegionData& region_data) const {
    return engine::record_from_json(regionJson, region_data);
}

}  // namespace Vesper::World
