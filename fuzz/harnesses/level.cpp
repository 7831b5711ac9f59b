// A stored level on any bytes, as the level load reads a row of table "levels" and builds it: the level
// JSON, each region's JSON text, its blocks (from registered templates), parent links, tween events,
// camera views and timelines with their gates and labels, then the region list's start. A text that is no
// JSON object is refused (nothing is built); everything else must build without a fault.
//
// The state the load needs: block templates under the names the packaged level uses (registered once), and
// the game's commands (the load reports timeline records that name none). Every input starts from an empty
// engine, so one input's objects and registry entries never reach the next.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/resources/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "framework/commands/scall_patterns.h"
#include "framework/core/sserializable.h"
#include "support/fuzz_support.h"
#include "world/level_data.h"
#include "world/level_deserializer_system.h"
#include "world/level_regions.h"
#include "world/world_registration.h"

namespace {

// A block template: a scene record with one child, so re-parenting by parent id moves whole trees.
void register_block(const char* name) {
    engine::resources().register_template(std::string("Prefabs/Blocks/") + name, [name] {
        auto block = engine::GameObject::create_detached(name);
        block->add_component<Vesper::SSerializable>();
        engine::GameObject::create("Part", &block->transform());
        return block;
    });
}

bool prepare_once() {
    fuzz_support::silence_logs();
    for (const char* name : {"Hallway", "DentalOffice", "Block"}) register_block(name);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = prepare_once();
    (void)prepared;
    engine::frame_loop().reset();
    Vesper::World::WorldRegistration::register_with_framework();
    Vesper::SCallPatterns::initialize();

    Vesper::World::LevelData level;
    if (!engine::record_from_json(std::string_view(reinterpret_cast<const char*>(data), size), level)) return 0;
    engine::GameObject* root = engine::GameObject::create("Level");
    std::shared_ptr<Vesper::World::LevelRegions> regions;
    Vesper::World::LevelDeserializerSystem::level_regions_load(level.regions, &root->transform(), regions, false);
    if (!regions) fuzz_support::fail("no region list for a level under a scene node");
    regions->init();
    return 0;
}
