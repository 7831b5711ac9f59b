#pragma once
// A fresh engine context with the game context beside it: built together, torn down game first, so a
// test starts from nothing and leaves nothing behind.
#include <memory>

#include "engine/context/engine_context.h"
#include "world/game_context.h"

namespace testing_support {

class TestContexts {
public:
    TestContexts()
        : _engine(std::make_unique<engine::EngineContext>()), _game(std::make_unique<Vesper::World::GameContext>()) {}
    ~TestContexts() {
        _game.reset();
        _engine.reset();
    }
    TestContexts(const TestContexts&) = delete;
    TestContexts& operator=(const TestContexts&) = delete;

    engine::EngineContext& engine() { return *_engine; }
    Vesper::World::GameContext& game() { return *_game; }

private:
    std::unique_ptr<engine::EngineContext> _engine;
    std::unique_ptr<Vesper::World::GameContext> _game;
};

}  // namespace testing_support
