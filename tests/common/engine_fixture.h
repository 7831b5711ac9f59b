#pragma once
// Starts every test from a fresh engine context (no scenes, a fresh clock, random seed 1, nothing
// registered) and a data folder of its own, so no test ever reads or writes the user's real data folder.
// TearDown unloads the scenes while the test's own members still exist; the context goes with the
// fixture, after everything a derived fixture holds (templates, objects), so those are freed while the
// engine that made them still exists. Engine and backend tests use it as it is; the game's layers use
// GameTest (common/game_fixture.h), which adds the game context.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/temp_dir.h"
#include "engine/context/engine_context.h"
#include "engine/resources/data_dir.h"
#include "engine/scene/frame_loop.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    // A test may call it again to start over: the contexts it had go first.
    void SetUp() override {
        drop_contexts();
        _data_dir.emplace();
        make_contexts();
        engine::set_data_dir(_data_dir->path());
    }
    // The scenes go first, while everything the test holds (and their hooks may call) still exists.
    void TearDown() override { _engine->unload_scenes(); }

    // Destroys the contexts and builds fresh ones on the same data folder, as a new start of the game
    // would find it. A fixture that installs more folders overrides it to install them again.
    virtual void restart() {
        drop_contexts();
        make_contexts();
        engine::set_data_dir(_data_dir->path());
    }

    // A fixture with contexts above the engine builds them after the engine's and drops them before.
    virtual void make_contexts() { _engine = std::make_unique<engine::EngineContext>(); }
    virtual void drop_contexts() { _engine.reset(); }

    // Runs `count` frames of `seconds` each.
    static void run_frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::frame_loop().run_frame(seconds);
    }

private:
    // Declared in this order so the context goes before the data folder it uses.
    std::optional<TempDir> _data_dir;
    std::unique_ptr<engine::EngineContext> _engine;
};

}  // namespace testing_support
