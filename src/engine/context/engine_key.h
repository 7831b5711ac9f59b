#pragma once
// The key to the engine's subsystem constructors: only the engine context can make one, so only it can
// build a subsystem (and hook it into the frame loop), once per context.
namespace engine {

class EngineContext;

class EngineKey {
    friend class EngineContext;
    EngineKey() = default;
};

}  // namespace engine
