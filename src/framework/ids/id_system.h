#pragma once
// IdSystem: the level's scene records by object id and by the name hash of their scene object's name.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/scene/handle.h"
#include "framework/core/sserializable.h"

namespace Vesper {

class IdSystem {
public:
    // Registers `obj` under its id and its object's name hash; existing entries of either are overwritten.
    // `generate_new_id` is accepted for callers that pass it and has no effect: the object keeps its id.
    static void add(SSerializable& obj, bool generate_new_id = false);
    // Drops the entries of `obj`'s id and of the hash of its object's current name; missing ones are ignored.
    static void remove(SSerializable& obj);
    static void clear();

    // The record registered under `id`, or nullptr (also when its object has been freed).
    static SSerializable* get_by_id(uint32_t id);
    template <class T>
    static T* get_by_id(uint32_t id) {
        return dynamic_cast<T*>(get_by_id(id));
    }
    static SSerializable* get_by_name_hash(uint32_t hash);
    template <class T>
    static T* get_by_name_hash(uint32_t hash) {
        return dynamic_cast<T*>(get_by_name_hash(hash));
    }
    static SSerializable* get_by_name(std::string_view name);

    // The name hash registered for `id`; 0 (no hash) when there is none.
    static uint32_t get_hash(uint32_t id);
    // Moves `id` to `new_hash`, dropping the id's old hash entry if it had one.
    static void update_hash(uint32_t id, uint32_t new_hash);
    // Gives `obj` a fresh random id without registering it.
    static void generate_id(SSerializable& obj);

    static std::unordered_map<uint32_t, engine::Ref<SSerializable>>& ids();
    static std::unordered_map<uint32_t, uint32_t>& name_hash_to_id();
    static std::unordered_map<uint32_t, uint32_t>& id_to_name_hash();
};

}  // namespace Vesper
