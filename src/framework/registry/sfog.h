#pragma once
// SFog: the registry of live objects and cached records by 32-bit id. A general slot holds
// any object (a std::any of a std::shared_ptr<T>); typed slots hold the session, the world runtime, the
// player records, the preferences, the level's tween events and camera views. What it holds stays alive
// until its entry is removed or replaced, or the framework context goes. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/registry/fog_interface.h"

namespace Vesper::World {
class RuntimeData;
class PlayerData;
class PlayerStatsData;
class PlayerPrefs;
class ObjectTweenEventJsonData;
}  // namespace Vesper::World

namespace Vesper {

class SMetaBase;
class VesperSession;
class SCameraViewDataWrapper;

class SFog {
public:
    // A slot of objects by id.
    template <class V>
    struct MapSlot {
        std::unordered_map<uint32_t, V> instances;
    };
    // A slot of one object; the id is not kept.
    template <class T>
    struct SingleSlot {
        std::shared_ptr<T> instance;
    };

    // Stores `data` in the slot of its type, replacing what that slot held for the id. Every overload but
    // PlayerPrefs, ObjectTweenEventJsonData and SCameraViewDataWrapper also registers the id (has, remove).
    // The std::any overload is the untyped one: its object goes to the general slot whatever it holds.
    static void add(uint32_t id, std::any data);
    static void add(uint32_t id, std::shared_ptr<SMetaBase> data);
    static void add(uint32_t id, std::shared_ptr<VesperSession> data);
    static void add(uint32_t id, std::shared_ptr<World::RuntimeData> data);
    static void add(uint32_t id, std::shared_ptr<World::PlayerData> data);
    static void add(uint32_t id, std::shared_ptr<World::PlayerStatsData> data);
    static void add(uint32_t id, std::shared_ptr<World::PlayerPrefs> data);
    static void add(uint32_t id, std::shared_ptr<World::ObjectTweenEventJsonData> data);
    static void add(uint32_t id, std::shared_ptr<SCameraViewDataWrapper> data);

    // Whether `id` was registered by a registering add and not removed since.
    static bool has(uint32_t id);
    // Drops the registered id and its slot's entry; nothing for an id that is not registered.
    static void remove(uint32_t id);

    // The general slot's object under `id`; throws KeyNotFound when there is none.
    static std::any query(uint32_t id);
    // The same, but an empty std::any when there is none.
    static std::any query_no_exception(uint32_t id);
    // The std::shared_ptr<T> a general-slot object holds; nullptr when it is empty or holds another type.
    template <class T>
    static std::shared_ptr<T> as(const std::any& object) {
        const auto* held = std::any_cast<std::shared_ptr<T>>(&object);
        return held ? *held : nullptr;
    }
    // The map slots' object under `id`; throws KeyNotFound when there is none.
    static void query(uint32_t id, std::shared_ptr<SMetaBase>& data);
    static void query(uint32_t id, std::shared_ptr<World::ObjectTweenEventJsonData>& data);
    static void query(uint32_t id, std::shared_ptr<SCameraViewDataWrapper>& data);
    // The single-instance slots' object, possibly empty. Never throws.
    static void query(std::shared_ptr<VesperSession>& data);
    static void query(std::shared_ptr<World::RuntimeData>& data);
    static void query(std::shared_ptr<World::PlayerData>& data);
    static void query(std::shared_ptr<World::PlayerStatsData>& data);
    static void query(std::shared_ptr<World::PlayerPrefs>& data);

    // The metadata slot, which has its own operations and is never registered.
    static void add_meta(uint32_t id, std::shared_ptr<SMetaBase> data);
    static void remove_meta(uint32_t id);
    // Throws KeyNotFound when there is no metadata record under `id`.
    static std::shared_ptr<SMetaBase> query_meta(uint32_t id);

    // Empties the index, the player and general slots and the tween events, and clears the session, runtime
    // and player-data instances. The metadata, camera views, player stats and preferences stay.
    static void force_clear_all();

    // The index and the slots themselves (the world's tear-down empties the tween-event slot directly).
    static std::unordered_map<uint32_t, FogInterface>& fogs();
    static MapSlot<std::any>& Fog_object();
    static MapSlot<std::shared_ptr<SMetaBase>>& Fog_SPlayer();
    static MapSlot<std::shared_ptr<SMetaBase>>& Fog_Metadata();
    static SingleSlot<VesperSession>& Fog_VesperSession();
    static SingleSlot<World::RuntimeData>& Fog_WorldRuntime();
    static SingleSlot<World::PlayerData>& Fog_PlayerData();
    static SingleSlot<World::PlayerStatsData>& Fog_PlayerStatsData();
    static SingleSlot<World::PlayerPrefs>& Fog_PlayerPrefs();
    static MapSlot<std::shared_ptr<World::ObjectTweenEventJsonData>>& Fog_TMObjectTweenEventJsonData();
    static MapSlot<std::shared_ptr<SCameraViewDataWrapper>>& Fog_CameraViewData();
};

}  // namespace Vesper
