#pragma once
// NumUtils: component-wise vector arithmetic, rounding, chance tests, hexadecimal colours, stepping
// towards a target, segment intersection and a smoothed rotation follow.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class NumUtils {
public:
    // The smallest positive float; the engine's epsilon for "equal to zero" tests.
    static constexpr float EPSILON = 1.401298464e-45f;

    // Approximately zero: true only for 0 and the very tiniest subnormal values.
    static bool is_0(float p);
    // 1 on each axis whose component is_0, 0 on every other axis (a mask, not a reciprocal).
    static engine::Vec3 invert(engine::Vec3 v);
    // 1 for v >= 0 (0 included), else -1.
    static int get_sign(float v);
    // 1 or -1 with even odds.
    static int random_sign();
    // True with probability `p`: never for p <= 0, always for p > 1.
    static bool is_likely(float p);

    static engine::Vec3 abs(engine::Vec3 v);
    // Remainder of each component, with the sign of the dividend (-7 mod 3 = -1).
    static engine::Vec3 modulo(engine::Vec3 v, int n);
    static engine::Vec3 modulo(engine::Vec3 v, engine::Vec3 n);
    static engine::Vec2 mult(engine::Vec2 a, engine::Vec2 b);
    static engine::Vec3 mult(engine::Vec3 a, engine::Vec3 b);
    static engine::Vec2 div(engine::Vec2 a, engine::Vec2 b);
    static engine::Vec3 div(engine::Vec3 a, engine::Vec3 b);
    // floor(c + 0.5) per component, as whole numbers (2.5 -> 3, -2.5 -> -2).
    static engine::Vec3 round(engine::Vec3 v);
    static engine::Vec3 floor_to_int(engine::Vec3 v);

    // "RRGGBB" in upper case, without prefix or alpha.
    static std::string color_to_hex(engine::Color32 color);
    // Reads "RRGGBB" or "RRGGBBAA" after removing every "#" and "0x"; alpha is 1 unless the text has exactly
    // eight digits. std::invalid_argument (naming the text) for fewer than six or non-hexadecimal digits.
    static engine::Color hex_to_color(std::string_view hex);

    // Each component steps by at most `max_delta` towards the target, landing on it when within reach.
    static engine::Vec3 move_towards(engine::Vec3 current, engine::Vec3 target, float max_delta);
    // True when segments p1-p2 and p3-p4 meet (end points included), with the meeting point in
    // `intersection` ((0, 0) otherwise). Parallel and collinear segments never meet.
    static bool line_segments_intersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                                           engine::Vec2& intersection);
    // One frame of a critically damped follow from `rot` towards `target` (the shorter way round) over
    // about `time` seconds of scaled frame time; `deriv` carries the rate of change between frames. A frame
    // without elapsed time leaves both unchanged.
    static engine::Quat smooth_dump(engine::Quat rot, engine::Quat target, engine::Quat& deriv, float time);
};
