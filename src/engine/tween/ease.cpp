#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

float linear(float t) { return t; }

// Builds the out and in-out forms from an in form: out(t) = 1 − in(1 − t); in-out runs the in form
// over the first half and the out form over the second.
template <EaseFunction In>
float out_of(float t) {
    return 1.0f - In(1.0f - t);
}
template <EaseFunction In>
float in_out_of(float t) {
    return t < 0.5f ? In(2.0f * t) * 0.5f : 1.0f - In(2.0f - 2.0f * t) * 0.5f;
}

float in_quad(float t) { return t * t; }
float in_cubic(float t) { return t * t * t; }
float in_quart(float t) { return t * t * t * t; }
float in_quint(float t) { return t * t * t * t * t; }
float in_sine(float t) { return 1.0f - std::cos(t * PI * 0.5f); }
float in_expo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
float out_expo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float in_out_expo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(10.0f - 20.0f * t)) * 0.5f;
}
float in_circ(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }

float out_bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float in_bounce(float t) { return 1.0f - out_bounce(1.0f - t); }
float in_out_bounce(float t) {
    return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + out_bounce(2.0f * t - 1.0f)) * 0.5f;
}

float in_back(float t) { return (BACK + 1.0f) * t * t * t - BACK * t * t; }
float in_out_back(float t) {
    constexpr float c = BACK_IN_OUT;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

float in_elastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * PI / 3.0f));
}
float out_elastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
}
float in_out_elastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = std::sin((20.0f * t - 11.125f) * (2.0f * PI / 4.5f));
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f : std::exp2(10.0f - 20.0f * t) * s * 0.5f + 1.0f;
}

float spring(float t) {
    const float u = 1.0f - t;
    return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.0f + 1.2f * u);
}
float shake(float t) { return (1.0f - t) * std::sin(10.0f * PI * t); }
float punch(float t) {
    const float u = 1.0f - t;
    return u * u * std::sin(4.5f * PI * t);
}

}  // namespace

EaseFunction ease_function(Ease ease) {
    switch (ease) {
        case Ease::NotUsed:
        case Ease::Linear:
        case Ease::Once:
        case Ease::Clamp:
        case Ease::PingPong:
            return linear;
        case Ease::OutQuad:
            return out_of<in_quad>;
        case Ease::InQuad:
            return in_quad;
        case Ease::InOutQuad:
            return in_out_of<in_quad>;
        case Ease::InCubic:
            return in_cubic;
        case Ease::OutCubic:
            return out_of<in_cubic>;
        case Ease::InOutCubic:
            return in_out_of<in_cubic>;
        case Ease::InQuart:
            return in_quart;
        case Ease::OutQuart:
            return out_of<in_quart>;
        case Ease::InOutQuart:
            return in_out_of<in_quart>;
        case Ease::InQuint:
            return in_quint;
        case Ease::OutQuint:
            return out_of<in_quint>;
        case Ease::InOutQuint:
            return in_out_of<in_quint>;
        case Ease::InSine:
            return in_sine;
        case Ease::OutSine:
            return out_of<in_sine>;
        case Ease::InOutSine:
            return in_out_of<in_sine>;
        case Ease::InExpo:
            return in_expo;
        case Ease::OutExpo:
            return out_expo;
        case Ease::InOutExpo:
            return in_out_expo;
        case Ease::InCirc:
            return in_circ;
        case Ease::OutCirc:
            return out_of<in_circ>;
        case Ease::InOutCirc:
            return in_out_of<in_circ>;
        case Ease::InBounce:
            return in_bounce;
        case Ease::OutBounce:
            return out_bounce;
        case Ease::InOutBounce:
            return in_out_bounce;
        case Ease::InBack:
            return in_back;
        case Ease::OutBack:
            return out_of<in_back>;
        case Ease::InOutBack:
            return in_out_back;
        case Ease::InElastic:
            return in_elastic;
        case Ease::OutElastic:
            return out_elastic;
        case Ease::InOutElastic:
            return in_out_elastic;
        case Ease::Spring:
            return spring;
        case Ease::Shake:
            return shake;
        case Ease::Punch:
            return punch;
        case Ease::Custom:
            return nullptr;
    }
    return linear;
}

Ease ease_from_code(int code) {
    if (code >= static_cast<int>(Ease::Linear) && code <= static_cast<int>(Ease::Custom))
        return static_cast<Ease>(code);
    if (code != static_cast<int>(Ease::NotUsed))
        log::error("Unknown ease code " + std::to_string(code) + "; easing linearly");
    return Ease::Linear;
}

float evaluate_ease(Ease ease, float t, const AnimationCurve* curve) {
    if (EaseFunction f = ease_function(ease)) return f(t);
    return curve ? curve->evaluate(t) : t;
}

}  // namespace engine
