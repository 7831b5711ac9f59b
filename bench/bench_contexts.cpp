#include "bench_contexts.h"

#include <memory>

#include "engine/context/engine_context.h"
#include "world/game_context.h"

namespace bench_support {
namespace {

struct Contexts {
    std::unique_ptr<engine::EngineContext> engine = std::make_unique<engine::EngineContext>();
    std::unique_ptr<Vesper::World::GameContext> game = std::make_unique<Vesper::World::GameContext>();
    ~Contexts() {
        game.reset();
        engine.reset();
    }
};

std::unique_ptr<Contexts>& in_use() {
    static std::unique_ptr<Contexts> contexts;
    return contexts;
}

}  // namespace

void fresh_contexts() {
    in_use().reset();
    in_use() = std::make_unique<Contexts>();
}

void drop_contexts() { in_use().reset(); }

}  // namespace bench_support
