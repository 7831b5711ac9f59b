#pragma once
// WorldRegistration: plugs the game world into the framework through its seams: the named commands (the
// world's contextual commands, the timeline actions and the interface update), the boot step that counts
// one session, and what the effect factory asks of the game (overlay flag, region root, game clock).
namespace Vesper::World {

class WorldRegistration {
public:
    // Safe to call any number of times; the framework keeps each registration once. The composition
    // (the content, the world boot) calls it before the framework boots.
    static void register_with_framework();
};

}  // namespace Vesper::World
