#pragma once
// EngineTest with the game context beside the engine's: built after it, dropped before it (and, as a
// member of the derived fixture, destroyed before it), so a test of the game's layers starts from
// nothing and leaves nothing behind.
#include <memory>

#include "common/engine_fixture.h"
#include "world/game_context.h"

namespace testing_support {

class GameTest : public EngineTest {
protected:
    void make_contexts() override {
        EngineTest::make_contexts();
        _game = std::make_unique<Vesper::World::GameContext>();
    }
    void drop_contexts() override {
        _game.reset();
        EngineTest::drop_contexts();
    }

private:
    std::unique_ptr<Vesper::World::GameContext> _game;
};

}  // namespace testing_support
