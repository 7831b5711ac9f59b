#pragma once
// Where things are on a patient in the chair (local units at the patient's scale 1, origin at the bottom
// centre of its body): the mouth with its two rows of six teeth (in the mouth's own units), the eyes, the
// napkin. Teeth 1 to 6 are the upper row and 7 to 12 the lower row, each from the patient's right to its
// left (screen left to right).
#include <string>

#include "engine/math/vector.h"

namespace content::patient_layout {

inline constexpr engine::Vec2 BODY_SIZE{3.0f, 4.0f};
inline constexpr engine::Vec3 MOUTH{0.0f, 2.2f, 0.0f};
inline constexpr engine::Vec2 MOUTH_SIZE{2.6f, 1.5f};
// The mouth (and the smile that replaces it) is drawn this much larger than its sprite, teeth and all, so
// that with the office's treatment seat a tooth is a good finger wide on screen.
inline constexpr float MOUTH_SCALE = 1.15f;
inline constexpr int TEETH = 12;
inline constexpr int TEETH_PER_ROW = 6;
inline constexpr engine::Vec2 TOOTH_SIZE{0.34f, 0.45f};
// Centre-to-centre distance of neighbouring teeth in a row, and each row's height above the mouth's
// centre (the upper row) or below it.
inline constexpr float TOOTH_SPACING = 0.4f;
inline constexpr float ROW_OFFSET = 0.35f;
inline constexpr engine::Vec3 LEFT_EYE{-0.55f, 3.3f, 0.0f};
inline constexpr engine::Vec3 RIGHT_EYE{0.55f, 3.3f, 0.0f};
inline constexpr engine::Vec3 NAPKIN{0.0f, 1.1f, 0.0f};

// "Tooth01" for tooth number 1: names that sort in tooth-number order.
inline std::string tooth_name(int number) { return (number < 10 ? "Tooth0" : "Tooth") + std::to_string(number); }

// The centre of tooth `number` (1 to 12) in the mouth's local space.
inline constexpr engine::Vec3 tooth_position(int number) {
    const int index = (number - 1) % TEETH_PER_ROW;
    const bool upper = number <= TEETH_PER_ROW;
    const float x = (static_cast<float>(index) - (TEETH_PER_ROW - 1) * 0.5f) * TOOTH_SPACING;
    return {x, upper ? ROW_OFFSET : -ROW_OFFSET, 0.0f};
}

}  // namespace content::patient_layout
