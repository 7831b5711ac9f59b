#include "presentation/visual/bezier_spline.h"

#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "engine/scene/game_object.h"
#include "presentation/visual/bezier.h"

using engine::GameObject;
using engine::Vec3;

namespace {

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Bezier, CurvePointsDerivativesAndClamping) {
    const Vec3 p0{0, 0, 0}, p1{0, 2, 0}, p2{2, 2, 0}, p3{2, 0, 0};
    expect_near(Bezier::GetPoint(p0, p1, p2, 0.5f), {0.5f, 1.5f, 0});
    expect_near(Bezier::GetPoint(p0, p1, p2, 2.0f), p2);
    expect_near(Bezier::GetFirstDerivative(p0, p1, p2, 0.5f), {2, 2, 0});
    // The quadratic derivative alone takes t as given.
    expect_near(Bezier::GetFirstDerivative(p0, p1, p2, 2.0f), {8, -4, 0});
    expect_near(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {1, 1.5f, 0});
    expect_near(Bezier::GetPoint(p0, p1, p2, p3, -1.0f), p0);
    expect_near(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.5f), {3, 0, 0});
    expect_near(Bezier::GetFirstDerivative(p0, p1, p2, p3, 5.0f), {0, -6, 0});
}

class BezierSplineTest : public testing_support::GameTest {
protected:
    static BezierSpline* make_spline(Vec3 at = {}) {
        GameObject* o = GameObject::create("path");
        o->transform().set_position(at);
        return o->add_component<BezierSpline>();
    }
};

TEST_F(BezierSplineTest, GetPointWalksTheCurvesInWorldSpace) {
    const Vec3 offset{10, 0, 0};
    BezierSpline* s = make_spline(offset);
    s->AddCurve();
    s->points = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}};
    EXPECT_EQ(s->CurveCount(), 2);
    EXPECT_EQ(s->ControlPointCount(), 7);
    struct Case {
        float t;
        Vec3 expected;
    };
    const Case cases[] = {
        {0.5f, Vec3{3, 0, 0} + offset},           // the shared end point
        {0.75f, Vec3{4.5f, -0.75f, 0} + offset},  // the second curve at its middle
        {1.0f, Vec3{6, 0, 0} + offset},          {1.2f, Vec3{6, 0, 0} + offset},
        {-1.0f, Vec3{0, 0, 0} + offset},         {0.25f, Vec3{1.5f, 0.75f, 0} + offset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        expect_near(s->GetPoint(c.t), c.expected);
    }
    expect_near(s->GetVelocity(0.25f), {3, 0, 0});
    expect_near(s->GetDirection(0.25f), {1, 0, 0});

    // A spline without a whole curve gives its first point.
    s->points.resize(2);
    expect_near(s->GetPoint(0.5f), offset);
}

TEST_F(BezierSplineTest, ResetAndAddCurveLayPointsOneApart) {
    BezierSpline* s = make_spline();
    s->points.clear();
    s->Reset();
    s->AddCurve();
    ASSERT_EQ(s->ControlPointCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s->GetControlPoint(i), (Vec3{static_cast<float>(i + 1), 0, 0}));
    EXPECT_EQ(s->GetControlPointMode(3), BezierControlPointMode::Free);
    // A new curve takes the last mode.
    s->SetControlPointMode(6, BezierControlPointMode::Aligned);
    s->AddCurve();
    EXPECT_EQ(s->GetControlPointMode(9), BezierControlPointMode::Aligned);
}

TEST_F(BezierSplineTest, MirroredAndAlignedHandles) {
    BezierSpline* s = make_spline();
    s->AddCurve();  // (1..7, 0, 0): end point 3 at (4, 0, 0) between handles 2 and 4
    s->SetControlPointMode(3, BezierControlPointMode::Mirrored);
    s->SetControlPoint(3, {4, 2, 0});  // the end point drags both handles along
    EXPECT_EQ(s->GetControlPoint(2), (Vec3{3, 2, 0}));
    EXPECT_EQ(s->GetControlPoint(4), (Vec3{5, 2, 0}));

    s->SetControlPoint(2, {2, 4, 0});  // one handle moved: the other mirrors it
    EXPECT_EQ(s->GetControlPoint(4), (Vec3{6, 0, 0}));
    s->SetControlPoint(4, {4, 0, 0});
    EXPECT_EQ(s->GetControlPoint(2), (Vec3{4, 4, 0}));

    // Aligned keeps each handle's own distance.
    s->SetControlPointMode(3, BezierControlPointMode::Aligned);
    s->SetControlPoint(2, {4, 3, 0});                   // one unit above the end point
    EXPECT_EQ(s->GetControlPoint(4), (Vec3{4, 0, 0}));  // two units below it, still

    // The first and last end points of an open chain are never enforced.
    s->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    s->SetControlPoint(1, {2, 5, 0});
    EXPECT_EQ(s->GetControlPoint(0), (Vec3{1, 0, 0}));
}

TEST_F(BezierSplineTest, ALoopClosesTheChain) {
    BezierSpline* s = make_spline();
    s->AddCurve();
    s->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    s->set_Loop(true);
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->GetControlPoint(6), s->GetControlPoint(0));
    EXPECT_EQ(s->GetControlPointMode(6), BezierControlPointMode::Mirrored);
    // Closing enforces the mirror at the first point: its handle mirrors the one before the last point.
    EXPECT_EQ(s->GetControlPoint(5), (Vec3{6, 0, 0}));
    EXPECT_EQ(s->GetControlPoint(1), (Vec3{-4, 0, 0}));

    s->SetControlPoint(0, {1, 1, 0});  // the first point moves the last and both neighbours
    EXPECT_EQ(s->GetControlPoint(6), (Vec3{1, 1, 0}));
    EXPECT_EQ(s->GetControlPoint(1), (Vec3{-4, 1, 0}));
    EXPECT_EQ(s->GetControlPoint(5), (Vec3{6, 1, 0}));
    s->AddCurve();
    EXPECT_EQ(s->ControlPointCount(), 10);
    EXPECT_EQ(s->GetControlPoint(9), s->GetControlPoint(0));
}

}  // namespace
