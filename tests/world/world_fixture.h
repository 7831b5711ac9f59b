#pragma once
// A scene with a (disabled, so not booting) world component and its level node, and a live runtime
// record for it.
#include <memory>

#include "common/game_fixture.h"
#include "engine/scene/game_object.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace testing_support {

class WorldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject* root = engine::GameObject::create("World");
        level = engine::GameObject::create("Level");
        bin = engine::GameObject::create("Bin");
        world = root->add_component<Vesper::World::WorldAuthoring>();
        world->level_transform = &level->transform();
        world->bin_transform = &bin->transform();
        // The systems are driven by hand here: the world must not boot a level when frames run.
        world->set_enabled(false);
    }

    // A registered runtime record whose level has started.
    std::shared_ptr<Vesper::World::RuntimeData> live_runtime() {
        auto runtime = Vesper::World::WorldSystem::get_runtime(true);
        runtime->level_started = true;
        return runtime;
    }

    engine::GameObject* level = nullptr;
    engine::GameObject* bin = nullptr;
    Vesper::World::WorldAuthoring* world = nullptr;
};

}  // namespace testing_support
