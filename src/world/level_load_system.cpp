#include "world/level_load_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dental/game_prefabs.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/boot/vesper.h"
#include "framework/data/sdata_system.h"
#include "framework/effects/seffect.h"
#include "framework/pools/sobject_pool.h"
#include "world/game_context.h"
#include "world/level_authoring.h"
#include "world/level_deserializer_system.h"
#include "world/level_limits.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

constexpr const char* LEVELS_TABLE = "levels";
constexpr const char* DATA_TABLE = "data";

detail::LevelLoadState& state() { return GameContext::current().level_load(); }

// The effect template at `path` of GamePrefabs, pooled once.
void pool_effect(const std::string& path) {
    if (path.empty()) return;
    const engine::GameObject* prefab = GamePrefabs::load(path);
    if (!prefab) return;
    auto* effect = prefab->get_component<::Vesper::SEffect>();
    if (!effect) {
        engine::log::error("Effect template " + path + " has no SEffect component; not pooled");
        return;
    }
    if (effect->prefab_id == 0) {
        // Pools are keyed by template id: a template without one would share a pool with any other.
        engine::log::error("Effect template " + path + " has no prefab_id; not pooled");
        return;
    }
    // The pool only copies its template; the template itself stays owned by the resources.
    ::Vesper::SObjectPool<::Vesper::SEffect>::create_pool(const_cast<::Vesper::SEffect&>(*effect));
}

}  // namespace

std::shared_ptr<::Vesper::SLevelLoadCommand>& LevelLoadSystem::level_load_command() { return state().command; }

std::shared_ptr<::Vesper::SLevelIdList> LevelLoadSystem::level_list() {
    return ::Vesper::SDataSystem::get_and_cache<::Vesper::SLevelIdList>(::Vesper::Vesper::world_db(), DATA_TABLE,
                                                                        ::Vesper::SLevelIdList::ID);
}

uint32_t LevelLoadSystem::get_last_not_completed_level_id() {
    const auto list = level_list();
    if (!list || list->count() == 0) return 0;
    const int32_t i = WorldSystem::get_player_data()->level_index;
    if (i >= 0 && i < list->count()) return list->items[static_cast<std::size_t>(i)];
    return list->items.back();
}

uint32_t LevelLoadSystem::get_first_id_in_group_by_index(int32_t level_index,
                                                         const ::Vesper::SLevelIdList& level_list) {
    if (level_index < 0 || level_index >= level_list.count()) return 0;
    return level_list.items[static_cast<std::size_t>(level_index)];
}

uint32_t LevelLoadSystem::get_first_id_in_group(uint32_t level_id) {
    const auto list = level_list();
    if (!list) return 0;
    return get_first_id_in_group_by_index(list->id_to_item_index(level_id), *list);
}

void LevelLoadSystem::set_player_level_index_to_group_start() { WorldSystem::save_player_data(); }

uint32_t LevelLoadSystem::get_level_id_from_command() {
    auto& command = level_load_command();
    if (!command) {
        command = std::make_shared<::Vesper::SLevelLoadCommand>();
        command->source = ::Vesper::LevelLoadSource::NextLevelGroup;
    }
    using L = ::Vesper::LevelLoadSource;
    switch (command->source) {
        case L::NextLevel:
            return get_last_not_completed_level_id();
        case L::LastLoaded:
            return WorldSystem::get_player_data()->last_loaded_level_id;
        case L::Specific:
            return command->specific_level_id;
        case L::NextLevelGroup:
            return get_first_id_in_group(get_last_not_completed_level_id());
        case L::LastLoadedGroup:
            return get_first_id_in_group(WorldSystem::get_player_data()->last_loaded_level_id);
        case L::Server:
            return 0;
    }
    return 0;
}

std::optional<LevelData> LevelLoadSystem::read_level(uint32_t level_id) {
    ::Vesper::SDB& db = ::Vesper::Vesper::world_db();
    std::string json;
    if (!db.is_connected() || !db.deserialize_json(LEVELS_TABLE, level_id, json) || json.empty()) {
        engine::log::error("Level " + std::to_string(level_id) + " has no record in table levels of game_world");
        return std::nullopt;
    }
    const std::string name = "Level " + std::to_string(level_id) + " in table levels of game_world";
    if (json.size() > LevelLimits::MAX_RECORD_BYTES) {
        engine::log::error(name + " is refused: its record is " + std::to_string(json.size()) + " bytes, more than " +
                           std::to_string(LevelLimits::MAX_RECORD_BYTES));
        return std::nullopt;
    }
    const engine::Json parsed = engine::Json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::log::error(name + " is not valid JSON");
        return std::nullopt;
    }
    const std::vector<std::string> over = level_limit_problems(parsed);
    if (!over.empty()) {
        engine::log::error(name + " is refused: " + over.front() +
                           (over.size() > 1 ? " (and " + std::to_string(over.size() - 1) + " more)" : ""));
        return std::nullopt;
    }
    LevelData level;
    engine::record_from_json_value(parsed, level);
    return level;
}

void LevelLoadSystem::load_from_command(const std::function<void()>& on_load_complete, bool keep_scene) {
    uint32_t id = get_level_id_from_command();
    std::optional<LevelData> level = read_level(id);
    if (!level) {
        // A commanded level that cannot be read: the first level of the list is the one always shipped.
        const auto list = level_list();
        const uint32_t first = list && list->count() > 0 ? list->items.front() : 0;
        if (first != 0 && first != id) {
            engine::log::error("Loading the first level " + std::to_string(first) + " instead of " +
                               std::to_string(id));
            id = first;
            level = read_level(id);
        }
    }
    load_level_data(id, level ? *level : LevelData{}, keep_scene);
    if (on_load_complete) on_load_complete();
}

void LevelLoadSystem::load_level_data(uint32_t level_id, const LevelData& level_data, bool keep_scene) {
    const std::shared_ptr<RuntimeData> runtime = WorldSystem::get_runtime(true);
    if (!runtime) {
        engine::log::error("Level " + std::to_string(level_id) + " not loaded: the scene has no WorldAuthoring");
        return;
    }
    if (!keep_scene) populate_objects();
    load_scene(level_data, *runtime, keep_scene);
    runtime->level_id = level_id;
    const auto list = level_list();
    runtime->level_index = list ? list->id_to_item_index(level_id) : -1;
    WorldSystem::get_player_data()->last_loaded_level_id = level_id;
    WorldSystem::save_player_data();
}

void LevelLoadSystem::populate_objects() {
    const GamePrefabs* prefabs = GamePrefabs::i();
    if (!prefabs) return;
    pool_effect(prefabs->victory_confetti_effect);
    pool_effect(prefabs->victory_confetti_big_effect);
    pool_effect(prefabs->stone_effect);
}

void LevelLoadSystem::load_scene(const LevelData& level_data, RuntimeData& runtime, bool keep_scene) {
    if (!keep_scene) clear_scene(runtime.world.get(), runtime.level.get());
    if (LevelAuthoring* authoring = LevelAuthoring::i()) authoring->info = level_data.info.clone();
    LevelDeserializerSystem::level_regions_load(level_data.regions, runtime.level.get(), runtime.regions, false);
    if (runtime.regions) runtime.regions->init();
}

void LevelLoadSystem::clear_scene(WorldAuthoring* /*world*/, engine::Transform* level) {
    if (!level) return;
    // What is under the level root now, each time: a child's teardown may free its siblings, move them
    // away, add new ones, or free the level root itself (freed once that teardown has returned).
    const engine::Ref<engine::GameObject> root(&level->game_object());
    std::vector<engine::Handle> asked;  // those still here were kept for a teardown that is running
    int index = 0;
    while (root && index < root->transform().child_count()) {
        engine::GameObject& kid = root->transform().child(index)->game_object();
        if (std::find(asked.begin(), asked.end(), kid.handle()) != asked.end()) {
            ++index;
            continue;
        }
        asked.push_back(kid.handle());
        engine::destroy_immediate(&kid);
    }
}

}  // namespace Vesper::World
