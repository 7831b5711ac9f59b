#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
    // Flat ends: 3s² − 2s³ on [0, 1].
    const AnimationCurve s = AnimationCurve::ease_in_out(0.0f, 0.0f, 1.0f, 1.0f);
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(s.evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    EXPECT_EQ(s.evaluate(-3.0f), 0.0f);
    EXPECT_EQ(s.evaluate(7.0f), 1.0f);

    // A two-second segment: tangents are per second, so they scale with the segment length.
    // At s = 0.5: h10 · dt · out = 0.125 · 2 · 2, plus h01 · 1 = 0.5.
    const AnimationCurve wide({{2.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 2.0f}});  // given out of order
    EXPECT_EQ(wide.keys().front().time, 0.0f);
    EXPECT_NEAR(wide.evaluate(1.0f), 1.0f, 1e-6f);

    const AnimationCurve line = AnimationCurve::linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_NEAR(line.evaluate(1.5f), 3.0f, 1e-6f);
    EXPECT_NEAR(line.evaluate(2.0f), 4.0f, 1e-6f);
}

TEST(AnimationCurveTest, KeysAreHitExactlyAndStepsHold) {
    AnimationCurve c;
    EXPECT_EQ(c.evaluate(0.5f), 0.0f);  // empty
    c.add_key({0.0f, 1.0f, 0.0f, 0.0f});
    EXPECT_EQ(c.evaluate(5.0f), 1.0f);  // one key: constant
    EXPECT_EQ(c.add_key({2.0f, 3.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(c.add_key({1.0f, -1.0f, std::numeric_limits<float>::infinity(), 5.0f}), 1);
    EXPECT_EQ(c.evaluate(1.0f), -1.0f);
    EXPECT_EQ(c.evaluate(0.5f), 1.0f);  // the infinite in-tangent at t = 1 makes [0, 1) a step
    EXPECT_GT(c.evaluate(1.5f), -1.0f);
}

}  // namespace
