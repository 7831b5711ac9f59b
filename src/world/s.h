#pragma once
// The runtime context: global flags and accessors of the running game.
namespace Vesper::World {

class S {
public:
    // Records written to the databases are indented JSON.
    static inline bool pretty_print = true;
};

}  // namespace Vesper::World
