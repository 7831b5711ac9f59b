#pragma once
// SObjectPool<T>: recycles copies of a template instead of creating and destroying scene objects. One pool
// per template, keyed by the template's prefab_id, one set of pools per component type T (an SRecyclable).
// SObjectPool<> (no type) empties the pools of every type at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/commands/scmd.h"
#include "framework/context/typed_slots.h"
#include "framework/core/key_not_found.h"
#include "framework/pools/sobject_pool_container.h"
#include "framework/pools/sobject_pool_stats.h"
#include "framework/pools/srecyclable.h"

namespace Vesper {

template <class T = void>
class SObjectPool;

template <>
class SObjectPool<void> {
public:
    // The clear of every pool ever created, of all types, in creation order.
    static std::vector<std::function<void()>>& clear_interfaces();
    // Without a pool container: nothing. Otherwise clears every pool in creation order, then destroys every
    // object parked under the container. The pools stay registered.
    static void clear_all();
    // Runs `call` after `delay` seconds of scaled time through the tweening library, bound to the framework
    // holder, so it is cancelled with every other tween before a reload.
    static void after(float delay, std::function<void()> call);
};

template <class T>
class SObjectPool {
    static_assert(std::is_base_of_v<SRecyclable, T>, "pooled components derive from SRecyclable");

public:
    // Makes the pool of `prefab` (a component on a template) and pre-makes its copies; an existing pool
    // of that template is left as it is.
    static void create_pool(T& prefab);
    // A copy from the pool of `prefab_id`, activated, its create command sent; nullptr when the cap is
    // reached or no copy can be had. A `prefab_id` without a pool throws KeyNotFound.
    static T* create(uint32_t prefab_id);
    // The same, then made a child of `parent` (local placement kept) when `parent` is given.
    static T* create(uint32_t prefab_id, engine::Transform* parent);
    // The same, then placed at `world_point` with `world_q`.
    static T* create(uint32_t prefab_id, engine::Vec3 world_point, engine::Quat world_q, engine::Transform* parent);
    static T* get_prefab(uint32_t prefab_id);
    // Returns `r` to its pool: destroy command, parked under the container, deactivated, on the stack.
    // Ignored when `r` no longer exists or is already resting. Throws KeyNotFound, after parking, when its
    // template has no pool.
    static void destroy(engine::Ref<T> r);
    // The same, parking under `holder` (the container, looked up once by a caller returning many copies:
    // without one in the scene, each lookup searches the whole scene).
    static void destroy(engine::Ref<T> r, SObjectPoolContainer* holder);
    // destroy(r) now when `delay` <= 0; otherwise a delayed call (bound to the framework holder, so it is
    // cancelled with every other tween before a reload) returns `r` after `delay` seconds of scaled time,
    // if it still exists and has not been back in its pool since (a copy taken out again is left alone).
    static void schedule_destroy(float delay, engine::Ref<T> r);
    static std::unordered_map<uint32_t, std::unique_ptr<SObjectPool>>& pools();

    SObjectPoolStats get_stats() const;
    // Forgets the resting copies and counts none made; `peak_count` stays.
    void clear();
    T* pop_object(bool create_if_not_found);
    void populate();
    T* create_instance();
    void push_object(T& r);

    engine::Ref<T> prefab;
    // Copies made by this pool and not forgotten by clear().
    int32_t instance_count = 0;
    int32_t peak_count = 0;

private:
    static SObjectPool& pool_of(uint32_t prefab_id);
    // Resting copies; the most recently returned is reused first.
    std::vector<engine::Ref<T>> _instance_pool;
};

template <class T>
std::unordered_map<uint32_t, std::unique_ptr<SObjectPool<T>>>& SObjectPool<T>::pools() {
    struct Pools {
        std::unordered_map<uint32_t, std::unique_ptr<SObjectPool<T>>> map;
    };
    return framework_slots().get<Pools>().map;
}

template <class T>
SObjectPool<T>& SObjectPool<T>::pool_of(uint32_t prefab_id) {
    auto& all = pools();
    auto it = all.find(prefab_id);
    if (it == all.end()) throw KeyNotFound("SObjectPool: no pool for template", prefab_id);
    return *it->second;
}

template <class T>
void SObjectPool<T>::create_pool(T& prefab) {
    const uint32_t id = prefab.prefab_id;
    auto& all = pools();
    if (all.contains(id)) return;
    auto pool = std::make_unique<SObjectPool<T>>();
    pool->prefab = &prefab;
    SObjectPool<>::clear_interfaces().push_back([id] {
        auto& current = pools();
        if (auto it = current.find(id); it != current.end()) it->second->clear();
    });
    SObjectPool<T>& made = *pool;
    all.emplace(id, std::move(pool));
    made.populate();
}

template <class T>
T* SObjectPool<T>::create(uint32_t prefab_id) {
    T* copy = pool_of(prefab_id).pop_object(true);
    if (!copy) return nullptr;
    copy->game_object().set_active(true);
    engine::Ref<T> ref = copy;
    if (copy->on_create_cmd != 0) SCmd::go(copy->on_create_cmd, static_cast<SRecyclable&>(*copy));
    // The command may have destroyed the copy.
    return ref.get();
}

template <class T>
T* SObjectPool<T>::create(uint32_t prefab_id, engine::Transform* parent) {
    T* copy = create(prefab_id);
    if (copy && parent) copy->transform().set_parent(parent, false);
    return copy;
}

template <class T>
T* SObjectPool<T>::create(uint32_t prefab_id, engine::Vec3 world_point, engine::Quat world_q,
                          engine::Transform* parent) {
    T* copy = create(prefab_id, parent);
    if (copy) {
        copy->transform().set_position(world_point);
        copy->transform().set_rotation(world_q);
    }
    return copy;
}

template <class T>
T* SObjectPool<T>::get_prefab(uint32_t prefab_id) {
    return pool_of(prefab_id).prefab.get();
}

template <class T>
void SObjectPool<T>::destroy(engine::Ref<T> r) {
    if (!r || r->recycled()) return;
    destroy(r, SObjectPoolContainer::i());
}

template <class T>
void SObjectPool<T>::destroy(engine::Ref<T> r, SObjectPoolContainer* holder) {
    if (!r || r->recycled()) return;
    if (r->on_destroy_cmd != 0) {
        SCmd::go(r->on_destroy_cmd, static_cast<SRecyclable&>(*r));
        if (!r || r->recycled()) return;  // the command freed or returned it
    }
    // Without a container the copy rests at the top level of its scene, still inactive and reusable.
    r->transform().set_parent(holder ? holder->container() : nullptr, false);
    r->game_object().set_active(false);
    pool_of(r->prefab_id).push_object(*r);
}

template <class T>
void SObjectPool<T>::schedule_destroy(float delay, engine::Ref<T> r) {
    if (!r) return;
    if (delay <= 0.0f) {
        destroy(r);
        return;
    }
    const uint32_t returns = r->_returns;
    SObjectPool<>::after(delay, [r, returns] {
        if (r && r->_returns == returns) destroy(r);
    });
}

template <class T>
SObjectPoolStats SObjectPool<T>::get_stats() const {
    return SObjectPoolStats{prefab ? prefab->name() : std::string(), peak_count};
}

template <class T>
void SObjectPool<T>::clear() {
    _instance_pool.clear();
    instance_count = 0;
}

template <class T>
T* SObjectPool<T>::pop_object(bool create_if_not_found) {
    if (!_instance_pool.empty()) {
        engine::Ref<T> top = _instance_pool.back();
        _instance_pool.pop_back();
        // A copy destroyed by someone else is dropped; no other copy is tried in its place.
        if (!top) return nullptr;
        top->_recycled = false;
        top->game_object().set_active(true);
        return top.get();
    }
    if (!create_if_not_found || !prefab) return nullptr;
    if (prefab->max_count > 0 && instance_count >= prefab->max_count) return nullptr;
    return create_instance();
}

template <class T>
void SObjectPool<T>::populate() {
    if (!prefab || prefab->populate_count <= 0) return;
    SObjectPoolContainer* holder = SObjectPoolContainer::i();
    while (instance_count < prefab->populate_count) {
        T* copy = create_instance();
        if (!copy) return;
        destroy(copy, holder);
    }
}

template <class T>
T* SObjectPool<T>::create_instance() {
    if (!prefab) return nullptr;
    engine::GameObject* made = engine::instantiate(prefab->game_object());
    T* copy = made ? made->get_component<T>() : nullptr;
    if (!copy) return nullptr;
    ++instance_count;
    if (peak_count < instance_count) peak_count = instance_count;
    return copy;
}

template <class T>
void SObjectPool<T>::push_object(T& r) {
    _instance_pool.emplace_back(&r);
    r._recycled = true;
    ++r._returns;
}

}  // namespace Vesper
