#pragma once
// Small pieces shared by the tooth, the tools, the patient and the treatment: the "done" test of a
// progress value, clamped colour interpolation, straight-line stepping, the treatment in the surgery and
// the tooth materials by resource path.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "presentation/utils/num_utils.h"

class Treatment;

namespace dental_detail {

// A progress value counts as done from 1 - the smallest positive float on.
inline bool is_done(float progress) { return progress >= 1.0f - NumUtils::EPSILON; }

// a + (b - a) * t per component, with t clamped to [0, 1].
engine::Color lerp_color(engine::Color a, engine::Color b, float t);
engine::Vec3 lerp_clamped(engine::Vec3 a, engine::Vec3 b, float t);

// `current` moved towards `target` along the straight line between them by at most `max_distance`.
engine::Vec3 move_straight_towards(engine::Vec3 current, engine::Vec3 target, float max_distance);

// The surgery's treatment (the world component's), or nullptr.
Treatment* current_treatment();

// The material at a resource path of GamePrefabs ("Materials/ToothUV" or "ToothUV"); nullptr, with one
// error line naming the path the first time, when there is none.
std::shared_ptr<engine::Material> tooth_material(const std::string& path);

}  // namespace dental_detail
