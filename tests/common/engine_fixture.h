#pragma once
// Starts every test from an empty engine: no scenes, a fresh clock, random seed 1.
#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::frame_loop().reset(); }
    void TearDown() override { engine::frame_loop().reset(); }

    // Runs `count` frames of `seconds` each.
    static void run_frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::frame_loop().run_frame(seconds);
    }
};

}  // namespace testing_support
