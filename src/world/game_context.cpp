#include "world/game_context.h"

#include <cassert>

#include "engine/context/engine_context.h"

namespace Vesper::World {
namespace {

GameContext* live_context = nullptr;

}  // namespace

GameContext::Registration::Registration(GameContext* context) {
    assert(!live_context && "only one game context may be alive at a time");
    live_context = context;
}

GameContext::Registration::~Registration() { live_context = nullptr; }

GameContext::GameContext() : _registration(this) {}

GameContext::~GameContext() {
    if (engine::EngineContext::exists()) engine::EngineContext::current().unload_scenes();
}

GameContext& GameContext::current() {
    assert(live_context && "no game context is alive: build a Vesper::World::GameContext first");
    return *live_context;
}

bool GameContext::exists() { return live_context != nullptr; }

}  // namespace Vesper::World
