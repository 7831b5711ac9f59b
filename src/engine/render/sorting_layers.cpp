#include "engine/render/sorting_layers.h"

#include <vector>

#include "engine/context/engine_context.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Ids are positions in the context's list, which only grows, so id order is draw order.
std::vector<std::string>& layer_names() { return EngineContext::current().sorting_layer_names(); }

int find(std::string_view name) {
    const auto& names = layer_names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SortingLayers::add(std::string_view name) {
    if (const int id = find(name); id >= 0) return id;
    layer_names().emplace_back(name);
    return static_cast<int>(layer_names().size()) - 1;
}

int SortingLayers::id_of(std::string_view name) {
    if (const int id = find(name); id >= 0) return id;
    log::error("Unknown sorting layer \"" + std::string(name) + "\"; using Default");
    return DEFAULT_ID;
}

std::string SortingLayers::name_of(int id) {
    const auto& names = layer_names();
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : std::string();
}

int SortingLayers::order_of(int id) { return id >= 0 && id < count() ? id : DEFAULT_ID; }

bool SortingLayers::contains(std::string_view name) { return find(name) >= 0; }

int SortingLayers::count() { return static_cast<int>(layer_names().size()); }

}  // namespace engine
