#pragma once
// Starts every test from a fresh engine context and game context (no scenes, a fresh clock, random seed
// 1, nothing registered) and a data folder of its own, so no test ever reads or writes the user's real
// data folder. TearDown unloads the scenes while the test's own members still exist; the pair goes with
// the fixture, game first, after everything a derived fixture holds (templates, objects), so those are
// freed while the engine that made them still exists.
#include <gtest/gtest.h>

#include <optional>

#include "common/temp_dir.h"
#include "common/test_contexts.h"
#include "engine/resources/data_dir.h"
#include "engine/scene/frame_loop.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        _data_dir.emplace();
        _contexts.emplace();
        engine::set_data_dir(_data_dir->path());
    }
    // The scenes go first, while everything the test holds (and their hooks may call) still exists; the
    // pair itself goes with the fixture.
    void TearDown() override { _contexts->engine().unload_scenes(); }

    // Destroys the pair and builds a fresh one on the same data folder, as a new start of the game
    // would find it. A fixture that installs more folders overrides it to install them again.
    virtual void restart() {
        _contexts.reset();
        _contexts.emplace();
        engine::set_data_dir(_data_dir->path());
    }

    // Runs `count` frames of `seconds` each.
    static void run_frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::frame_loop().run_frame(seconds);
    }

private:
    // Declared in this order so the contexts go before the data folder they use.
    std::optional<TempDir> _data_dir;
    std::optional<TestContexts> _contexts;
};

}  // namespace testing_support
