#pragma once
// Internal: what SFog holds, owned by the framework context.
#include <any>
#include <memory>
#include <unordered_map>

#include "framework/registry/sfog.h"

namespace Vesper::detail {

struct Registry {
    std::unordered_map<uint32_t, FogInterface> fogs;
    SFog::MapSlot<std::any> object;
    SFog::MapSlot<std::shared_ptr<SMetaBase>> player;
    SFog::MapSlot<std::shared_ptr<SMetaBase>> metadata;
    SFog::SingleSlot<VesperSession> session;
    SFog::SingleSlot<World::RuntimeData> runtime;
    SFog::SingleSlot<World::PlayerData> player_data;
    SFog::SingleSlot<World::PlayerStatsData> player_stats;
    SFog::SingleSlot<World::PlayerPrefs> player_prefs;
    SFog::MapSlot<std::shared_ptr<World::ObjectTweenEventJsonData>> tween_events;
    SFog::MapSlot<std::shared_ptr<SCameraViewDataWrapper>> camera_views;

    // Empties every slot; entries are dropped only after the maps are consistent again, since a
    // destructor that runs meanwhile may use the registry.
    void clear();
};

}  // namespace Vesper::detail
