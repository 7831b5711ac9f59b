#pragma once
// GameWorld: the game's world context, under which its contextual commands are registered.
#include <cstdint>

namespace Vesper::World {

class GameWorld {
public:
    // The session's world id must equal this for the world's contextual commands to be found.
    static constexpr uint32_t CONTEXT_ID = 1816586497u;
};

}  // namespace Vesper::World
