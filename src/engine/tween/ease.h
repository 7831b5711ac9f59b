#pragma once
// Ease curves by their ease code (the number level data, camera views and tween settings store).
//
// A curve maps the fraction of a run done, t in [0, 1], to the fraction of the way from start to end.
// Every curve gives 0 at t = 0 and 1 at t = 1, except Shake and Punch, which start and end at 0
// (the value returns to its start). Back and Elastic overshoot; nothing is clamped.
//
// Curves of our own definition:
//   Spring  (sin(πt(0.2 + 2.5t³)) · (1 − t)^2.2 + t) · (1 + 1.2(1 − t)): overshoots, settles at 1
//   Shake   (1 − t) · sin(10πt): five swings either side of the start, shrinking to nothing
//   Punch   (1 − t)² · sin(4.5πt): a push towards the end, smaller swings back, then rest at the start
// Once, Clamp and PingPong name loop kinds in stored data; as curves they are linear.
// Custom evaluates the AnimationCurve given with the tween (linear without one).
#include "engine/math/animation_curve.h"

namespace engine {

enum class Ease : int {
    NotUsed = 0,
    Linear = 1,
    OutQuad = 2,  // the quadratic triple starts with its out form
    InQuad = 3,
    InOutQuad = 4,
    InCubic = 5,
    OutCubic = 6,
    InOutCubic = 7,
    InQuart = 8,
    OutQuart = 9,
    InOutQuart = 10,
    InQuint = 11,
    OutQuint = 12,
    InOutQuint = 13,
    InSine = 14,
    OutSine = 15,
    InOutSine = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
    Spring = 32,
    Shake = 33,
    Punch = 34,
    Once = 35,
    Clamp = 36,
    PingPong = 37,
    Custom = 38,
};

using EaseFunction = float (*)(float t);

// The curve of an ease; nullptr for Custom, whose curve comes with the tween. NotUsed is linear.
EaseFunction ease_function(Ease ease);

// The ease of a stored code. 0 (not used) reads as Linear; an unknown code reads as Linear and logs it.
Ease ease_from_code(int code);

// The eased fraction at t. `curve` serves Custom (linear when null); other eases ignore it.
float evaluate_ease(Ease ease, float t, const AnimationCurve* curve = nullptr);

}  // namespace engine
