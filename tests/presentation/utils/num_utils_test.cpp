#include "presentation/utils/num_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "common/test_contexts.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"

using engine::Color;
using engine::Color32;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float TINY = std::numeric_limits<float>::denorm_min();

TEST(NumUtils, IsZeroOnlyForZeroAndTheTiniestSubnormals) {
    const std::vector<std::pair<float, bool>> cases = {
        {0.0f, true},      {-0.0f, true},   {TINY, true},    {7 * TINY, true}, {-7 * TINY, true},
        {8 * TINY, false}, {1e-40f, false}, {1e-30f, false}, {1.0f, false},    {-3.0f, false},
    };
    for (const auto& [p, zero] : cases) EXPECT_EQ(NumUtils::is_0(p), zero) << p;
    EXPECT_EQ(NumUtils::invert({0.0f, 2.0f, 1e-40f}), (Vec3{1, 0, 0}));
    EXPECT_EQ(NumUtils::invert({-3.0f, 0.0f, 0.0f}), (Vec3{0, 1, 1}));
}

TEST(NumUtils, GetSignCountsZeroAsPositive) {
    const std::vector<std::pair<float, int>> cases = {{0.0f, 1}, {-0.0f, 1}, {5.0f, 1}, {-0.0001f, -1}, {-7.0f, -1}};
    for (const auto& [v, sign] : cases) EXPECT_EQ(NumUtils::get_sign(v), sign) << v;
}

TEST(NumUtils, ChanceHelpersFollowTheGivenOdds) {
    const testing_support::TestContexts contexts;
    engine::random().seed_with(11);
    const int draws = 20000;
    int likely = 0, positive = 0, never = 0, always = 0;
    for (int i = 0; i < draws; ++i) {
        likely += NumUtils::is_likely(0.25f);
        positive += NumUtils::random_sign() == 1;
        never += NumUtils::is_likely(0.0f) + NumUtils::is_likely(-1.0f);
        always += NumUtils::is_likely(1.01f);
    }
    EXPECT_NEAR(likely / static_cast<double>(draws), 0.25, 0.015);
    EXPECT_NEAR(positive / static_cast<double>(draws), 0.5, 0.015);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, draws);
}

TEST(NumUtils, ComponentWiseArithmetic) {
    EXPECT_EQ(NumUtils::abs({-1.5f, 0.0f, 2.0f}), (Vec3{1.5f, 0.0f, 2.0f}));
    EXPECT_EQ(NumUtils::modulo({-7.0f, 7.5f, 6.0f}, 3), (Vec3{-1.0f, 1.5f, 0.0f}));
    EXPECT_EQ(NumUtils::modulo({-7.0f, 7.5f, 5.0f}, Vec3{3.0f, 2.0f, -4.0f}), (Vec3{-1.0f, 1.5f, 1.0f}));
    EXPECT_EQ(NumUtils::mult(Vec2{2, 3}, Vec2{4, -1}), (Vec2{8, -3}));
    EXPECT_EQ(NumUtils::mult(Vec3{2, 3, 4}, Vec3{0.5f, 2, -1}), (Vec3{1, 6, -4}));
    EXPECT_EQ(NumUtils::div(Vec2{8, -3}, Vec2{4, -1}), (Vec2{2, 3}));
    EXPECT_EQ(NumUtils::div(Vec3{1, 6, -4}, Vec3{0.5f, 2, -1}), (Vec3{2, 3, 4}));
}

TEST(NumUtils, RoundAndFloorGiveWholeNumbers) {
    EXPECT_EQ(NumUtils::round({2.5f, -2.5f, 0.49f}), (Vec3{3, -2, 0}));
    EXPECT_EQ(NumUtils::round({0.49999997f, -0.5f, -0.51f}), (Vec3{0, 0, -1}));
    EXPECT_EQ(NumUtils::floor_to_int({-0.5f, 1.999f, 3.0f}), (Vec3{-1, 1, 3}));
    // Outside the 32-bit range the result saturates; NaN reads as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3 extreme = NumUtils::round({1e20f, -1e20f, nan});
    EXPECT_EQ(extreme.x, static_cast<float>(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(extreme.y, static_cast<float>(std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(extreme.z, 0.0f);
}

TEST(NumUtils, ColorToHexIsRgbInUpperCaseWithoutAlpha) {
    EXPECT_EQ(NumUtils::color_to_hex({255, 128, 0}), "FF8000");
    EXPECT_EQ(NumUtils::color_to_hex({10, 11, 255, 0}), "0A0BFF");
    EXPECT_EQ(NumUtils::color_to_hex({0, 0, 0, 255}), "000000");
}

TEST(NumUtils, HexToColorReadsPairsAfterRemovingPrefixes) {
    const Color yellow{251 / 255.0f, 218 / 255.0f, 0.0f, 1.0f};
    const std::vector<std::pair<std::string, Color>> cases = {
        {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"fbda00ff", yellow},
        {"fbda00", yellow},
        {"#fbda00ff", yellow},
        {"0xfbda00ff", yellow},
        {"0x#fbda00", yellow},
        {"fbda0080", yellow.with_alpha(128 / 255.0f)},
        {"fbda008", yellow},     // seven digits: alpha is read only from exactly eight
        {"fbda008000", yellow},  // ten digits: likewise
    };
    for (const auto& [hex, color] : cases) {
        const Color c = NumUtils::hex_to_color(hex);
        EXPECT_FLOAT_EQ(c.r, color.r) << hex;
        EXPECT_FLOAT_EQ(c.g, color.g) << hex;
        EXPECT_FLOAT_EQ(c.b, color.b) << hex;
        EXPECT_FLOAT_EQ(c.a, color.a) << hex;
    }
    EXPECT_EQ(Color32::from(NumUtils::hex_to_color(NumUtils::color_to_hex({10, 11, 255}))), (Color32{10, 11, 255}));
}

TEST(NumUtils, HexToColorRejectsShortOrNonHexText) {
    for (const std::string bad : {"", "#", "#FF80", "FF800", "GG8000", "FF 800", "0X00FF00", "fbda00zz"}) {
        try {
            NumUtils::hex_to_color(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(NumUtils, MoveTowardsStepsEachComponentByAtMostMaxDelta) {
    EXPECT_EQ(NumUtils::move_towards({0, 0, 0}, {1, -1, 0.05f}, 0.1f), (Vec3{0.1f, -0.1f, 0.05f}));
    EXPECT_EQ(NumUtils::move_towards({1, 1, 1}, {1, 1.1f, 0}, 0.1f), (Vec3{1, 1.1f, 0.9f}));
    EXPECT_EQ(NumUtils::move_towards({2, 2, 2}, {2, 2, 2}, 0.0f), (Vec3{2, 2, 2}));
}

TEST(NumUtils, LineSegmentsIntersection) {
    struct Case {
        const char* what;
        Vec2 p1, p2, p3, p4;
        bool meet;
        Vec2 at;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"touching end points", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
        {"end on the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true, {1, 0}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
        {"lines cross beyond the first", {0, 0}, {1, 1}, {0, 4}, {4, 0}, false, {}},
        {"lines cross beyond the second", {0, 0}, {4, 4}, {0, 1}, {0.25f, 0.75f}, false, {}},
        {"just short", {0, 0}, {2, 0}, {1, 0.01f}, {1, 3}, false, {}},
    };
    for (const Case& c : cases) {
        Vec2 at{9, 9};
        EXPECT_EQ(NumUtils::line_segments_intersection(c.p1, c.p2, c.p3, c.p4, at), c.meet) << c.what;
        EXPECT_NEAR(at.x, c.at.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, c.at.y, 1e-5f) << c.what;
    }
}

class SmoothDumpTest : public testing_support::GameTest {};

TEST_F(SmoothDumpTest, FirstStepDampsEachComponentThenNormalises) {
    // Worked by hand: z from 0 and w from 1 each damped towards sin 45 degrees (smoothing 0.3 s, one
    // 1/60 s frame), then the pair normalised; the rate is the change over the frame.
    engine::clock().advance(1.0f / 60.0f);
    Quat deriv{0, 0, 0, 0};
    const Quat out = NumUtils::smooth_dump(Quat::identity(), Quat::euler(0, 0, 90), deriv, 0.3f);
    EXPECT_NEAR(out.x, 0.0f, 1e-7f);
    EXPECT_NEAR(out.y, 0.0f, 1e-7f);
    EXPECT_NEAR(out.z, 0.0039606f, 1e-6f);
    EXPECT_NEAR(out.w, 0.9999922f, 1e-6f);
    EXPECT_NEAR(deriv.z, 0.237636f, 1e-4f);
    EXPECT_NEAR(deriv.w, -0.000471f, 1e-4f);
}

TEST_F(SmoothDumpTest, FollowsTheTargetAndSettles) {
    Quat rot = Quat::identity();
    const Quat target = Quat::euler(0, 0, 90);
    Quat deriv{0, 0, 0, 0};
    float closest = 90.0f;
    for (int frame = 0; frame < 180; ++frame) {
        engine::clock().advance(1.0f / 60.0f);
        const Quat before = rot;
        rot = NumUtils::smooth_dump(rot, target, deriv, 0.3f);
        ASSERT_NEAR(std::sqrt(Quat::dot(rot, rot)), 1.0f, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(deriv.z, (rot.z - before.z) * 60.0f, 1e-3f) << "frame " << frame;
        const float angle = Quat::angle(rot, target);
        // The rate carries on past a landing, so the follow may overshoot a little before it settles.
        ASSERT_LT(angle, closest + 1.0f) << "frame " << frame;
        closest = std::min(closest, angle);
    }
    EXPECT_LT(Quat::angle(rot, target), 0.05f);
}

TEST_F(SmoothDumpTest, TakesTheShorterWayRound) {
    // The negated target is the same rotation; the follow must not swing through the long way.
    const Quat target = Quat::euler(0, 0, 20);
    const Quat negated{-target.x, -target.y, -target.z, -target.w};
    Quat rot = Quat::identity();
    Quat deriv{0, 0, 0, 0};
    for (int frame = 0; frame < 60; ++frame) {
        engine::clock().advance(1.0f / 60.0f);
        rot = NumUtils::smooth_dump(rot, negated, deriv, 0.2f);
        ASSERT_LE(Quat::angle(rot, target), 20.01f) << "frame " << frame;
        ASSERT_GT(rot.w, 0.9f);
    }
    EXPECT_LT(Quat::angle(rot, target), 0.5f);
}

TEST_F(SmoothDumpTest, AFrameWithoutTimeChangesNothing) {
    engine::clock().set_time_scale(0.0f);
    engine::clock().advance(1.0f / 60.0f);
    ASSERT_EQ(engine::clock().delta_time(), 0.0f);
    const Quat rot = Quat::euler(0, 0, 10);
    Quat deriv{0.1f, 0.2f, 0.3f, 0.4f};
    const Quat out = NumUtils::smooth_dump(rot, Quat::euler(0, 0, 80), deriv, 0.3f);
    EXPECT_EQ(out, rot);
    EXPECT_EQ(deriv, (Quat{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
