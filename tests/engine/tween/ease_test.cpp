#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/log.h"

using namespace engine;

namespace {

// Reference curves in double precision, each written in its usual closed form.
constexpr double PI = std::numbers::pi;
constexpr double C1 = 1.70158, C2 = C1 * 1.525, C3 = C1 + 1.0;
constexpr double C4 = 2.0 * PI / 3.0, C5 = 2.0 * PI / 4.5;

double out_bounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct Golden {
    Ease ease;
    std::function<double(double)> f;
};

const Golden GOLDEN[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * PI / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * PI / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(PI * t) - 1) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc,
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBounce, [](double t) { return 1 - out_bounce(1 - t); }},
    {Ease::OutBounce, out_bounce},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2; }},
    {Ease::InBack, [](double t) { return C3 * t * t * t - C1 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + C3 * std::pow(t - 1, 3) + C1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
         return t < 0.5 ? (std::pow(2 * t, 2) * ((C2 + 1) * 2 * t - C2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((C2 + 1) * (t * 2 - 2) + C2) + 2) / 2;
     }},
    {Ease::InElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * C4);
     }},
    {Ease::OutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * C4) + 1;
     }},
    {Ease::InOutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * C5)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * C5)) / 2 + 1;
     }},
    {Ease::Spring,
     [](double t) {
         return (std::sin(t * PI * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
     }},
    {Ease::Shake, [](double t) { return (1 - t) * std::sin(10 * PI * t); }},
    {Ease::Punch, [](double t) { return (1 - t) * (1 - t) * std::sin(4.5 * PI * t); }},
    {Ease::Once, [](double t) { return t; }},
    {Ease::Clamp, [](double t) { return t; }},
    {Ease::PingPong, [](double t) { return t; }},
    {Ease::Custom, [](double t) { return t; }},  // without a curve
};

TEST(EaseTest, EveryCodeMatchesItsClosedForm) {
    const double samples[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
    int code = 0;
    for (const Golden& g : GOLDEN) {
        EXPECT_EQ(static_cast<int>(g.ease), ++code) << "the table lists the codes 1 to 38 in order";
        for (double t : samples)
            EXPECT_NEAR(evaluate_ease(g.ease, static_cast<float>(t)), g.f(t), 2e-5)
                << "ease code " << static_cast<int>(g.ease) << " at t = " << t;
    }
    EXPECT_EQ(code, 38);
}

TEST(EaseTest, EndsAreExactSoRunsFinishOnTheirValues) {
    for (const Golden& g : GOLDEN) {
        const bool returns = g.ease == Ease::Shake || g.ease == Ease::Punch;
        EXPECT_FLOAT_EQ(evaluate_ease(g.ease, 0.0f), 0.0f) << static_cast<int>(g.ease);
        EXPECT_NEAR(evaluate_ease(g.ease, 1.0f), returns ? 0.0f : 1.0f, 1e-6f) << static_cast<int>(g.ease);
    }
}

TEST(EaseTest, CustomEvaluatesTheGivenCurve) {
    const AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(evaluate_ease(Ease::Custom, 0.5f, &curve), 1.0f);
    EXPECT_FLOAT_EQ(evaluate_ease(Ease::Custom, 0.25f, &curve), 0.5f);
    EXPECT_EQ(ease_function(Ease::Custom), nullptr);
}

TEST(EaseTest, CodesMapToEasesAndBadCodesFallBackToLinear) {
    EXPECT_EQ(ease_from_code(2), Ease::OutQuad);
    EXPECT_EQ(ease_from_code(3), Ease::InQuad);
    EXPECT_EQ(ease_from_code(38), Ease::Custom);
    log::Capture capture;
    EXPECT_EQ(ease_from_code(0), Ease::Linear);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(ease_from_code(39), Ease::Linear);
    EXPECT_EQ(ease_from_code(-4), Ease::Linear);
    EXPECT_TRUE(capture.contains("39"));
    EXPECT_EQ(capture.errors(), 2);
}

}  // namespace
