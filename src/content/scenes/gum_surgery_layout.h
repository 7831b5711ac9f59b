#pragma once
// Where the gum-surgery close-up is (world units): it covers the middle of the surgery's view above the
// tray. Inside it, each variant puts its abscess where its art leaves room: the elephant's trunk hangs
// down right of the middle, so its abscess sits low on the left.
#include "content/scenes/surgery_layout.h"
#include "engine/math/vector.h"

namespace content::gum_surgery_layout {

inline constexpr engine::Vec3 CLOSE_UP{surgery_layout::OFFICE_X, 1.0f, 0.0f};
inline constexpr engine::Vec2 SCREEN_SIZE{8.0f, 5.0f};
inline constexpr engine::Vec3 ABSCESS{0.9f, 0.2f, 0.0f};
inline constexpr engine::Vec3 ABSCESS_ELEPHANT{-1.6f, -0.7f, 0.0f};
inline constexpr engine::Vec3 TRUNK{1.9f, 0.6f, 0.0f};
// The syringe goes in beside the abscess.
inline constexpr engine::Vec3 SYRINGE_SPOT_OFFSET{-0.55f, 0.35f, 0.0f};
// The surgery tools work anywhere on this much gum round the abscess.
inline constexpr engine::Vec2 TARGET_SIZE{2.2f, 1.8f};
inline constexpr int COTTONWOOL_PIECES = 5;

}  // namespace content::gum_surgery_layout
