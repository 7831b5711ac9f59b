#pragma once
// A camera view: a rectangle placed in the level that the camera frames, and the wrapper a level's
// camera-view entry shares with the component built from it.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Vesper {

class SCameraViewData {
public:
    engine::Vec3 position;
    // Handle points in the view's local frame: 0 and 1 mark the vertical extent, 2 and 3 the horizontal.
    std::vector<engine::Vec3> handles;
    engine::Quat rotation;
    // Ease code of the camera move to this view.
    int32_t tween_type = 0;
    // Carried with the view; the game does not use the fields below.
    float tween_time = 0.0f;
    bool slow_time = false;
    bool radar = false;
    bool ignore_time_scale = false;
    float time_scale = 0.0f;
    float time_scaling_duration = 0.0f;
    float max_grab_time = 0.0f;
    std::string grab_points;
    bool running = false;
    std::string tutorial;
    std::string cc_handles;
    std::string cc_rotation;

    static constexpr auto fields() {
        using C = SCameraViewData;
        return std::tuple{engine::field("position", &C::position),
                          engine::field("handles", &C::handles),
                          engine::field("rotation", &C::rotation),
                          engine::field("tween_type", &C::tween_type),
                          engine::field("tween_time", &C::tween_time),
                          engine::field("slow_time", &C::slow_time),
                          engine::field("radar", &C::radar),
                          engine::field("ignore_time_scale", &C::ignore_time_scale),
                          engine::field("time_scale", &C::time_scale),
                          engine::field("time_scaling_duration", &C::time_scaling_duration),
                          engine::field("max_grab_time", &C::max_grab_time),
                          engine::field("grab_points", &C::grab_points),
                          engine::field("running", &C::running),
                          engine::field("tutorial", &C::tutorial),
                          engine::field("cc_handles", &C::cc_handles),
                          engine::field("cc_rotation", &C::cc_rotation)};
    }
};

class SCameraViewDataWrapper {
public:
    SCameraViewData camera_view;

    static constexpr auto fields() {
        return std::tuple{engine::field("camera_view", &SCameraViewDataWrapper::camera_view)};
    }
};

}  // namespace Vesper
