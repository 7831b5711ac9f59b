#include "dental/consts.h"

#include "engine/physics/layers.h"
#include "world/game_context.h"

namespace {

int layer_id(int& cached, std::string_view name) {
    if (cached < 0) cached = engine::physics_layers().id(name);
    return cached;
}

}  // namespace

int Consts::DEFAULT_LAYER_ID() {
    return layer_id(Vesper::World::GameContext::current().layer_ids().default_layer, "Default");
}
int Consts::TOOL_LAYER_ID() { return layer_id(Vesper::World::GameContext::current().layer_ids().tool_layer, "Tool"); }
