#include "world/level_regions.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace Vesper::World {

LevelRegionRuntimeData* LevelRegions::current() const {
    if (_current_index < 0 || _current_index >= count()) return nullptr;
    return regions[static_cast<std::size_t>(_current_index)].get();
}

LevelRegionRuntimeData* LevelRegions::previous() const {
    if (_current_index <= 0 || count() < _current_index) return nullptr;
    return regions[static_cast<std::size_t>(_current_index - 1)].get();
}

void LevelRegions::clear() {
    regions.clear();
    _current_index = 0;
}

void LevelRegions::init() {
    _current_index = 0;
    bool showing = true;
    for (const auto& region : regions) {
        if (!region) continue;
        const bool active = showing && !region->data.disabled;
        if (engine::Transform* root = region->region_transform.get()) {
            root->game_object().set_active(active);
            root->set_position(region->data.position);
        }
        region->data.camera_view.position = region->data.camera_view.position + region->data.position;
        // Only the first enabled region is shown.
        showing = showing && region->data.disabled;
    }
    std::erase_if(regions, [](const auto& region) { return !region || region->data.disabled; });
}

}  // namespace Vesper::World
