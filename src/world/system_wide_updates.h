#pragma once
// SystemWideUpdates: the game scene's component that runs the game-flow systems once every frame.
// Startup: sets the target frame rate when its scene starts.
#include "engine/scene/component.h"
#include "framework/core/singleton.h"

namespace Vesper::World {

class SystemWideUpdates : public ::Vesper::SSingleton<SystemWideUpdates> {
public:
    // A scene setting: while set, no system runs.
    bool paused = false;

protected:
    void update() override;
};

class Startup : public engine::Component {
protected:
    void start() override;
};

}  // namespace Vesper::World
