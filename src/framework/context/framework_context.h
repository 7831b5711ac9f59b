#pragma once
// The framework's state: the open databases and boot steps, the command tables and registrations, the
// registry, the scene ids, the pools' and singletons' slots, the resource caches and the effect host,
// owned in declaration order. The game context owns one;
// SFog, SCmd, IdSystem, Vesper, ResourceFactory and the singletons keep their static functions and read
// their state from it. At most one is alive at a time.
#include <functional>
#include <vector>

#include "framework/boot/detail/boot_state.h"
#include "framework/commands/detail/command_tables.h"
#include "framework/context/typed_slots.h"
#include "framework/effects/effect_host.h"
#include "framework/ids/detail/id_maps.h"
#include "framework/registry/detail/registry.h"
#include "framework/resources/detail/resource_caches.h"

namespace Vesper {

class FrameworkContext {
public:
    FrameworkContext();
    ~FrameworkContext();
    FrameworkContext(const FrameworkContext&) = delete;
    FrameworkContext& operator=(const FrameworkContext&) = delete;
    FrameworkContext(FrameworkContext&&) = delete;
    FrameworkContext& operator=(FrameworkContext&&) = delete;

    // The live context (asserts when there is none).
    static FrameworkContext& current();
    static bool exists();

    detail::BootState& boot() { return _boot; }
    detail::CommandTables& commands() { return _commands; }
    detail::Registry& registry() { return _registry; }
    detail::IdMaps& ids() { return _ids; }
    // What SObjectPool<void>::clear_all runs: one clear per pooled type.
    std::vector<std::function<void()>>& pool_clear_interfaces() { return _pool_clear_interfaces; }
    TypedSlots& slots() { return _slots; }
    detail::ResourceCaches& resource_caches() { return _resource_caches; }
    // Purifier::disabled(): while set, every rate limiter lets everything through.
    bool& purifiers_disabled() { return _purifiers_disabled; }
    // What the effect factory asks of the game (set by the game at boot).
    EffectHost& effect_host() { return _effect_host; }
    // SAux::pretty_print(): records written without an explicit choice are indented.
    bool& pretty_print() { return _pretty_print; }

private:
    // Makes this the current context for as long as the members live (first built, last destroyed).
    struct Registration {
        explicit Registration(FrameworkContext* context);
        ~Registration();
    };

    Registration _registration;
    detail::BootState _boot;
    detail::CommandTables _commands;
    detail::Registry _registry;
    detail::IdMaps _ids;
    std::vector<std::function<void()>> _pool_clear_interfaces;
    TypedSlots _slots;
    detail::ResourceCaches _resource_caches;
    bool _purifiers_disabled = false;
    EffectHost _effect_host;
    bool _pretty_print = true;
};

}  // namespace Vesper
