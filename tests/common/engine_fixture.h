#pragma once
// Starts every test from an empty engine: no scenes, a fresh clock, random seed 1, and a data folder of
// its own, so no test ever reads or writes the user's real data folder.
#include <gtest/gtest.h>

#include <optional>

#include "common/temp_dir.h"
#include "engine/resources/data_dir.h"
#include "engine/scene/frame_loop.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::frame_loop().reset();
        _data_dir.emplace();
        engine::set_data_dir(_data_dir->path());
    }
    void TearDown() override {
        engine::frame_loop().reset();
        engine::set_data_dir({});
        _data_dir.reset();
    }

    // Runs `count` frames of `seconds` each.
    static void run_frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::frame_loop().run_frame(seconds);
    }

private:
    std::optional<TempDir> _data_dir;
};

}  // namespace testing_support
