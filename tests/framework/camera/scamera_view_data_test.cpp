#include <nlohmann/json.hpp>

#include "framework/camera/scamera_view_data.h"

#include <gtest/gtest.h>

#include "engine/core/record.h"

namespace {

TEST(SCameraViewData, StoredFormRoundTripsThroughTheWrapper) {
    Vesper::SCameraViewDataWrapper w;
    w.camera_view.position = {1, 2, 3};
    w.camera_view.handles = {{0, 5, 0}, {0, -5, 0}, {-8, 0, 0}, {8, 0, 0}};
    w.camera_view.tween_type = 4;
    w.camera_view.cc_rotation = "x";
    const engine::Json j = engine::Json::parse(engine::record_to_json(w, true));
    ASSERT_TRUE(j.contains("camera_view"));
    const auto& view = j["camera_view"];
    ASSERT_EQ(view.size(), 16u);
    EXPECT_EQ(view.begin().key(), "position");
    EXPECT_EQ((--view.end()).key(), "cc_rotation");
    EXPECT_EQ(view["handles"].size(), 4u);

    Vesper::SCameraViewDataWrapper read;
    ASSERT_TRUE(engine::record_from_json(engine::record_to_json(w, false), read));
    EXPECT_FLOAT_EQ(read.camera_view.handles[2].x, -8.0f);
    EXPECT_EQ(read.camera_view.tween_type, 4);
    EXPECT_EQ(read.camera_view.cc_rotation, "x");
}

}  // namespace
