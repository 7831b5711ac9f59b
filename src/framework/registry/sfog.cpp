#include "framework/registry/sfog.h"

#include <utility>

#include "framework/context/framework_context.h"
#include "framework/core/key_not_found.h"

namespace Vesper {
namespace {

using detail::Registry;

template <class V>
using MapSlot = SFog::MapSlot<V>;
template <class T>
using SingleSlot = SFog::SingleSlot<T>;

Registry& registry() { return FrameworkContext::current().registry(); }

// Objects leave the registry only after its maps are consistent again: a destructor that runs while an
// entry is dropped may itself use the registry.
template <class V>
void store(MapSlot<V>& slot, uint32_t id, V data) {
    V old = std::exchange(slot.instances[id], std::move(data));
}

template <class T>
void store(SingleSlot<T>& slot, std::shared_ptr<T> data) {
    std::shared_ptr<T> old = std::exchange(slot.instance, std::move(data));
}

template <class V>
void erase(MapSlot<V>& slot, uint32_t id) {
    auto it = slot.instances.find(id);
    if (it == slot.instances.end()) return;
    V old = std::move(it->second);
    slot.instances.erase(it);
}

template <class V>
void clear(MapSlot<V>& slot) {
    auto old = std::move(slot.instances);
    slot.instances.clear();
}

template <class T>
void clear(SingleSlot<T>& slot) {
    std::shared_ptr<T> old = std::move(slot.instance);
}

template <class V>
void register_id(uint32_t id, MapSlot<V>& slot) {
    registry().fogs[id] = FogInterface{[&slot](uint32_t data_id) { erase(slot, data_id); },
                                       [](uint32_t, std::any& data) { data.reset(); }};
}

template <class T>
void register_id(uint32_t id, SingleSlot<T>& slot) {
    registry().fogs[id] =
        FogInterface{[&slot](uint32_t) { clear(slot); }, [&slot](uint32_t, std::any& data) { data = slot.instance; }};
}

template <class V>
const V& find_or_throw(const MapSlot<V>& slot, uint32_t id, const char* where) {
    auto it = slot.instances.find(id);
    if (it == slot.instances.end()) throw KeyNotFound(where, id);
    return it->second;
}

}  // namespace

void detail::Registry::clear() {
    auto old_fogs = std::move(fogs);
    fogs.clear();
    ::Vesper::clear(object);
    ::Vesper::clear(player);
    ::Vesper::clear(metadata);
    ::Vesper::clear(session);
    ::Vesper::clear(runtime);
    ::Vesper::clear(player_data);
    ::Vesper::clear(player_stats);
    ::Vesper::clear(player_prefs);
    ::Vesper::clear(tween_events);
    ::Vesper::clear(camera_views);
}

void SFog::add(uint32_t id, std::any data) {
    Registry& r = registry();
    store(r.object, id, std::move(data));
    register_id(id, r.object);
}

void SFog::add(uint32_t id, std::shared_ptr<SMetaBase> data) {
    Registry& r = registry();
    store(r.player, id, std::move(data));
    register_id(id, r.player);
}

void SFog::add(uint32_t id, std::shared_ptr<VesperSession> data) {
    Registry& r = registry();
    store(r.session, std::move(data));
    register_id(id, r.session);
}

void SFog::add(uint32_t id, std::shared_ptr<World::RuntimeData> data) {
    Registry& r = registry();
    store(r.runtime, std::move(data));
    register_id(id, r.runtime);
}

void SFog::add(uint32_t id, std::shared_ptr<World::PlayerData> data) {
    Registry& r = registry();
    store(r.player_data, std::move(data));
    register_id(id, r.player_data);
}

void SFog::add(uint32_t id, std::shared_ptr<World::PlayerStatsData> data) {
    Registry& r = registry();
    store(r.player_stats, std::move(data));
    register_id(id, r.player_stats);
}

void SFog::add(uint32_t /*id*/, std::shared_ptr<World::PlayerPrefs> data) {
    store(registry().player_prefs, std::move(data));
}

void SFog::add(uint32_t id, std::shared_ptr<World::ObjectTweenEventJsonData> data) {
    store(registry().tween_events, id, std::move(data));
}

void SFog::add(uint32_t id, std::shared_ptr<SCameraViewDataWrapper> data) {
    store(registry().camera_views, id, std::move(data));
}

bool SFog::has(uint32_t id) { return registry().fogs.contains(id); }

void SFog::remove(uint32_t id) {
    auto& fogs = registry().fogs;
    auto it = fogs.find(id);
    if (it == fogs.end()) return;
    FogInterface fog = std::move(it->second);
    fogs.erase(it);
    fog.remove(id);
}

std::any SFog::query(uint32_t id) { return find_or_throw(registry().object, id, "SFog::query"); }

std::any SFog::query_no_exception(uint32_t id) {
    const auto& instances = registry().object.instances;
    auto it = instances.find(id);
    return it == instances.end() ? std::any() : it->second;
}

void SFog::query(uint32_t id, std::shared_ptr<SMetaBase>& data) {
    data = find_or_throw(registry().player, id, "SFog::query");
}

void SFog::query(uint32_t id, std::shared_ptr<World::ObjectTweenEventJsonData>& data) {
    data = find_or_throw(registry().tween_events, id, "SFog::query");
}

void SFog::query(uint32_t id, std::shared_ptr<SCameraViewDataWrapper>& data) {
    data = find_or_throw(registry().camera_views, id, "SFog::query");
}

void SFog::query(std::shared_ptr<VesperSession>& data) { data = registry().session.instance; }
void SFog::query(std::shared_ptr<World::RuntimeData>& data) { data = registry().runtime.instance; }
void SFog::query(std::shared_ptr<World::PlayerData>& data) { data = registry().player_data.instance; }
void SFog::query(std::shared_ptr<World::PlayerStatsData>& data) { data = registry().player_stats.instance; }
void SFog::query(std::shared_ptr<World::PlayerPrefs>& data) { data = registry().player_prefs.instance; }

void SFog::add_meta(uint32_t id, std::shared_ptr<SMetaBase> data) { store(registry().metadata, id, std::move(data)); }

void SFog::remove_meta(uint32_t id) { erase(registry().metadata, id); }

std::shared_ptr<SMetaBase> SFog::query_meta(uint32_t id) {
    return find_or_throw(registry().metadata, id, "SFog::query_meta");
}

void SFog::force_clear_all() {
    Registry& r = registry();
    auto old_fogs = std::move(r.fogs);
    r.fogs.clear();
    clear(r.player);
    clear(r.object);
    clear(r.tween_events);
    clear(r.session);
    clear(r.runtime);
    clear(r.player_data);
}

std::unordered_map<uint32_t, FogInterface>& SFog::fogs() { return registry().fogs; }
SFog::MapSlot<std::any>& SFog::Fog_object() { return registry().object; }
SFog::MapSlot<std::shared_ptr<SMetaBase>>& SFog::Fog_SPlayer() { return registry().player; }
SFog::MapSlot<std::shared_ptr<SMetaBase>>& SFog::Fog_Metadata() { return registry().metadata; }
SFog::SingleSlot<VesperSession>& SFog::Fog_VesperSession() { return registry().session; }
SFog::SingleSlot<World::RuntimeData>& SFog::Fog_WorldRuntime() { return registry().runtime; }
SFog::SingleSlot<World::PlayerData>& SFog::Fog_PlayerData() { return registry().player_data; }
SFog::SingleSlot<World::PlayerStatsData>& SFog::Fog_PlayerStatsData() { return registry().player_stats; }
SFog::SingleSlot<World::PlayerPrefs>& SFog::Fog_PlayerPrefs() { return registry().player_prefs; }
SFog::MapSlot<std::shared_ptr<World::ObjectTweenEventJsonData>>& SFog::Fog_TMObjectTweenEventJsonData() {
    return registry().tween_events;
}
SFog::MapSlot<std::shared_ptr<SCameraViewDataWrapper>>& SFog::Fog_CameraViewData() { return registry().camera_views; }

}  // namespace Vesper
