#include "dental/game_params.h"

#include <gtest/gtest.h>

#include "engine/core/record.h"

namespace {

TEST(GameParams, DefaultsWriteEveryFieldInOrder) {
    EXPECT_EQ(engine::record_to_json(GameParams{}, false),
              R"({"default_projection_size":6.71,"treatment_projection_size":5.0,"treatment_delay":1.0,)"
              R"("treatment_camera_zoom_time":1.8,"yellow_tooth_color":{"r":0.0,"g":0.0,"b":0.0,"a":1.0},)"
              R"("yellow_lighter_tooth_color":{"r":0.0,"g":0.0,"b":0.0,"a":1.0},)"
              R"("grey_tooth_color":{"r":0.0,"g":0.0,"b":0.0,"a":1.0}})");
}

TEST(GameParams, AssetOverridesOnlyTheValuesItGives) {
    GameParams params;
    ASSERT_TRUE(engine::record_from_json(R"({
        "treatment_delay": 0.5,
        "yellow_tooth_color": {"r": 0.95, "g": 0.85, "b": 0.3, "a": 1},
        "grey_tooth_color": {"r": 0.5, "g": 0.5, "b": 0.5}
    })",
                                         params));
    EXPECT_FLOAT_EQ(params.treatment_delay, 0.5f);
    EXPECT_EQ(params.yellow_tooth_color, engine::Color(0.95f, 0.85f, 0.3f, 1.0f));
    EXPECT_EQ(params.grey_tooth_color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Left out of the asset: the code defaults stay.
    EXPECT_FLOAT_EQ(params.default_projection_size, 6.71f);
    EXPECT_FLOAT_EQ(params.treatment_projection_size, 5.0f);
    EXPECT_FLOAT_EQ(params.treatment_camera_zoom_time, 1.8f);
    EXPECT_EQ(params.yellow_lighter_tooth_color, engine::Color());
}

}  // namespace
