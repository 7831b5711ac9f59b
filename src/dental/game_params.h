#pragma once
// GameParams: the game's tuning values, loaded from a JSON data asset. A value the asset leaves out keeps
// its default below.
#include <tuple>

#include "engine/core/record.h"
#include "engine/math/color.h"

struct GameParams {
    static constexpr const char* ASSET_NAME = "GameParams";

    // The camera's orthographic size outside a treatment (the zoom back after a patient).
    float default_projection_size = 6.71f;
    // The camera's orthographic size during a treatment (the zoom in when the patient sits down).
    float treatment_projection_size = 5.0f;
    // Seconds before the zoom in and before the zoom out.
    float treatment_delay = 1.0f;
    // Seconds each zoom takes.
    float treatment_camera_zoom_time = 1.8f;
    // A tooth that needs rinsing.
    engine::Color yellow_tooth_color;
    // A rinsed tooth, cured to white by the ultraviolet lamp.
    engine::Color yellow_lighter_tooth_color;
    // A tooth to be pulled.
    engine::Color grey_tooth_color;

    static constexpr auto fields() {
        return std::tuple{engine::field("default_projection_size", &GameParams::default_projection_size),
                          engine::field("treatment_projection_size", &GameParams::treatment_projection_size),
                          engine::field("treatment_delay", &GameParams::treatment_delay),
                          engine::field("treatment_camera_zoom_time", &GameParams::treatment_camera_zoom_time),
                          engine::field("yellow_tooth_color", &GameParams::yellow_tooth_color),
                          engine::field("yellow_lighter_tooth_color", &GameParams::yellow_lighter_tooth_color),
                          engine::field("grey_tooth_color", &GameParams::grey_tooth_color)};
    }
};
