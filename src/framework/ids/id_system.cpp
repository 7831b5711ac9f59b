#include "framework/ids/id_system.h"

#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "framework/ids/sid_gen.h"
#include "framework/ids/xxhash.h"

namespace Vesper {
namespace {

struct Maps {
    std::unordered_map<uint32_t, engine::Ref<SSerializable>> ids;
    std::unordered_map<uint32_t, uint32_t> name_hash_to_id;
    std::unordered_map<uint32_t, uint32_t> id_to_name_hash;

    Maps() {
        engine::frame_loop().add_reset_hook([] { IdSystem::clear(); });
    }
};

Maps& maps() {
    static Maps m;
    return m;
}

}  // namespace

std::unordered_map<uint32_t, engine::Ref<SSerializable>>& IdSystem::ids() { return maps().ids; }
std::unordered_map<uint32_t, uint32_t>& IdSystem::name_hash_to_id() { return maps().name_hash_to_id; }
std::unordered_map<uint32_t, uint32_t>& IdSystem::id_to_name_hash() { return maps().id_to_name_hash; }

void IdSystem::add(SSerializable& obj, bool /*generate_new_id*/) {
    const uint32_t hash = XXHash::of(obj.game_object().name());
    Maps& m = maps();
    m.ids[obj.id] = &obj;
    m.name_hash_to_id[hash] = obj.id;
    m.id_to_name_hash[obj.id] = hash;
}

void IdSystem::remove(SSerializable& obj) {
    Maps& m = maps();
    m.ids.erase(obj.id);
    m.id_to_name_hash.erase(obj.id);
    m.name_hash_to_id.erase(XXHash::of(obj.game_object().name()));
}

void IdSystem::clear() {
    Maps& m = maps();
    m.ids.clear();
    m.name_hash_to_id.clear();
    m.id_to_name_hash.clear();
}

SSerializable* IdSystem::get_by_id(uint32_t id) {
    const auto& ids = maps().ids;
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second.get();
}

SSerializable* IdSystem::get_by_name_hash(uint32_t hash) {
    const auto& names = maps().name_hash_to_id;
    auto it = names.find(hash);
    return it == names.end() ? nullptr : get_by_id(it->second);
}

SSerializable* IdSystem::get_by_name(std::string_view name) { return get_by_name_hash(XXHash::of(name)); }

uint32_t IdSystem::get_hash(uint32_t id) {
    const auto& hashes = maps().id_to_name_hash;
    auto it = hashes.find(id);
    return it == hashes.end() ? 0 : it->second;
}

void IdSystem::update_hash(uint32_t id, uint32_t new_hash) {
    Maps& m = maps();
    if (const uint32_t old = get_hash(id); old != 0) m.name_hash_to_id.erase(old);
    m.name_hash_to_id[new_hash] = id;
    m.id_to_name_hash[id] = new_hash;
}

void IdSystem::generate_id(SSerializable& obj) { obj.id = SIdGen::get_id(); }

}  // namespace Vesper
