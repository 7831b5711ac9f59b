#include "world/level_deserializer_system.h"

#include <string>

#include "dental/consts.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "framework/commands/scall_patterns.h"
#include "framework/ids/id_system.h"
#include "framework/registry/sfog.h"
#include "framework/resources/resource_factory.h"
#include "presentation/utils/cu.h"
#include "world/level_authoring.h"
#include "world/timeline_update_system.h"

namespace Vesper::World {
namespace {

bool is_control_hash(uint32_t hash) {
    return hash == Consts::JUMP_HASH || hash == Consts::JUMP_ARG_HASH || hash == Consts::IS_LIKELY_HASH ||
           hash == Consts::NEXT_FRAME_HASH;
}

// A record that names no action would be skipped without a trace when it comes due; say so at load, once
// per record. Gates carry their gate id, and a bare label (no command) is only a jump target.
void report_records_without_action(const TimelineJsonData& entry, const std::string& region) {
    if (!::Vesper::SCallPatterns::s_initialized()) return;
    const auto& actions = ::Vesper::SCallPatterns::i_void_tm_timeline_record();
    const auto& records = entry.timeline->records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ::Vesper::STimelineRecord& r = records[i];
        if (r.gate() || (r.label() && r.cmd_hash == 0) || is_control_hash(r.cmd_hash)) continue;
        if (actions.contains(r.cmd_hash)) continue;
        engine::log::repeated_error("record without action",
                                    "Timeline " + (entry.name.empty() ? std::to_string(entry.id) : entry.name) +
                                        " of " + region + ": record " + std::to_string(i) + " at " +
                                        std::to_string(r.time) + " s names no action (" + std::to_string(r.cmd_hash) +
                                        "); it will be skipped");
    }
}

}  // namespace

void LevelDeserializerSystem::level_regions_load(const std::vector<ISLevelRegionJsonData>& regions,
                                                 engine::Transform* scene_transform,
                                                 std::shared_ptr<LevelRegions>& result_regions, bool /*keep_scene*/) {
    ::Vesper::IdSystem::clear();
    if (!scene_transform) return;
    // A level of many broken items logs each kind of fault once, with its count.
    engine::log::RepeatGroup repeats;
    if (result_regions)
        result_regions->clear();
    else
        result_regions = std::make_shared<LevelRegions>();
    int built = 0;
    for (std::size_t index = 0; index < regions.size(); ++index) {
        const ISLevelRegionJsonData& entry = regions[index];
        if (entry.disabled) continue;
        engine::GameObject* node = engine::GameObject::create("Region" + std::to_string(built));
        node->transform().set_parent(scene_transform, false);
        auto region = deserialize_region(&node->transform(), entry, static_cast<int32_t>(index));
        region->region_index = static_cast<int32_t>(index);
        result_regions->regions.push_back(region);
        if (built > 0) node->set_active(false);
        ++built;
    }
}

std::shared_ptr<LevelRegionRuntimeData> LevelDeserializerSystem::deserialize_region(
    engine::Transform* region_transform, const ISLevelRegionJsonData& region_data, int32_t /*region_index*/) {
    auto region = std::make_shared<LevelRegionRuntimeData>();
    region->region_transform = region_transform;
    if (!region_data.deserialize(region->data))
        engine::log::repeated_error("region text",
                                    "Level region " + region_transform->game_object().name() +
                                        ": regionJson is not a JSON object; the region keeps its defaults");

    for (const SSerializableTransformJsonData& block : region_data.other)
        create_block(region_transform, block, false, "", false);

    // Parent links over everything registered so far in this load, so a block may hang under an object of
    // an earlier region.
    std::vector<engine::Ref<::Vesper::SSerializable>> registered;
    for (const auto& [id, ref] : ::Vesper::IdSystem::ids()) registered.push_back(ref);
    for (const auto& ref : registered) {
        ::Vesper::SSerializable* object = ref.get();
        if (!object || object->parent_id == 0) continue;
        ::Vesper::SSerializable* parent = ::Vesper::IdSystem::get_by_id(object->parent_id);
        if (parent && parent != object) parent->add_child(*object);
    }

    for (const ObjectTweenEventJsonData& event : region_data.tweenEvents)
        ::Vesper::SFog::add(event.id, std::make_shared<ObjectTweenEventJsonData>(event));

    for (const CameraViewJsonData& view : region_data.cameraViews) {
        engine::GameObject* node = engine::GameObject::create("camera_view");
        auto* component = node->add_component<SCameraViewDataAuthoring>();
        node->transform().set_parent(region_transform, true);
        component->prefab_name = "SCameraViewDataAuthoring";
        view.deserialize(*component);
        ::Vesper::IdSystem::add(*component, false);
        region->camera_views.push_back(component);
    }

    for (const TimelineJsonData& entry : region_data.timelines) {
        if (entry.timeline) report_records_without_action(entry, region_transform->game_object().name());
        auto state = std::make_shared<::Vesper::STimelineState>();
        state->timeline = entry.timeline ? entry.timeline : std::make_shared<::Vesper::STimeline>();
        TimelineUpdateSystem::add(state);
        for (int32_t i = 0; i < state->record_count(); ++i) {
            const ::Vesper::STimelineRecord& record = state->timeline->records[static_cast<std::size_t>(i)];
            if (record.gate()) TimelineUpdateSystem::add_gate(record.cmd_hash, ::Vesper::GateLink{state, i});
            if (record.label()) TimelineUpdateSystem::add_label(record.hash, ::Vesper::GateLink{state, i});
        }
    }
    return region;
}

::Vesper::SSerializable* LevelDeserializerSystem::create_block(engine::Transform* region_transform,
                                                               const SSerializableTransformJsonData& b,
                                                               bool /*update_bounds*/,
                                                               const std::string& prefab_name_override, bool /*pool*/) {
    const std::string& name = prefab_name_override.empty() ? b.prefabName : prefab_name_override;
    const engine::GameObject* prefab = ::Vesper::ResourceFactory::get_prefab(name, true, "Blocks");
    if (!prefab) {
        engine::log::repeated_error("empty prefab",
                                    "Empty prefab! " + b.prefabName + " (no template Prefabs/Blocks/" + name + ")");
        return nullptr;
    }
    engine::GameObject* node = instantiate_method(*prefab, region_transform);
    CU::clean_name(node);
    auto* component = node->get_component<::Vesper::SSerializable>();
    if (!component) {
        engine::log::repeated_error("block without component", "Block template Prefabs/Blocks/" + name +
                                                                   " has no SSerializable component; block " +
                                                                   std::to_string(b.id) + " skipped");
        engine::destroy_immediate(node);
        return nullptr;
    }
    b.deserialize(*component);
    ::Vesper::IdSystem::add(*component, false);
    return component;
}

engine::GameObject* LevelDeserializerSystem::instantiate_method(const engine::GameObject& prefab,
                                                                engine::Transform* parent) {
    return engine::instantiate(prefab, parent);
}

}  // namespace Vesper::World
