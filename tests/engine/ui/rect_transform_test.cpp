#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

class RectTransformTest : public testing_support::EngineTest {
protected:
    // A 200 × 100 root rectangle with its pivot at the bottom left, at world (10, 20).
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::create("canvas")->add_component<RectTransform>();
        root->set_pivot({0.0f, 0.0f});
        root->set_size_delta({200.0f, 100.0f});
        root->transform().set_position({10.0f, 20.0f, 0.0f});
    }
    RectTransform* child(const char* name) {
        return GameObject::create(name, &root->transform())->add_component<RectTransform>();
    }
    RectTransform* root = nullptr;
};

void expect_vec(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(RectTransformTest, RootLaysOutAgainstNothing) {
    EXPECT_EQ(root->rect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(root->anchored_position(), Vec2(10, 20));
    const auto corners = root->world_corners();
    expect_vec(corners[0], {10, 20, 0});
    expect_vec(corners[2], {210, 120, 0});
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectInParentSpace) {
    struct Case {
        Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
        Rect in_parent;
    };
    const Case cases[] = {
        // Centred in the parent, fixed size.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {80, 40, 40, 20}},
        // Top-right corner, pivot at the corner, pulled in by 10.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 20}, {160, 70, 30, 20}},
        // Stretched with a 10 margin all round.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 180, 80}},
        // Stretched across the bottom, 15 high, raised by 5.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 15}, {0, 5, 200, 15}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = child("c");
        rt->set_anchor_min(c.anchor_min);
        rt->set_anchor_max(c.anchor_max);
        rt->set_pivot(c.pivot);
        rt->set_size_delta(c.size_delta);
        rt->set_anchored_position(c.anchored);
        EXPECT_EQ(rt->rect_in_parent(), c.in_parent) << c.in_parent.x << "," << c.in_parent.y;
        EXPECT_EQ(rt->anchored_position(), c.anchored);
    }
}

TEST_F(RectTransformTest, LayoutChangesKeepAnchoredPositionsDownTheTree) {
    RectTransform* bar = child("bar");  // stretched, 10 margin
    bar->set_anchor_min({0, 0});
    bar->set_anchor_max({1, 1});
    bar->set_size_delta({-20, -20});
    bar->set_anchored_position({0, 0});
    RectTransform* icon = GameObject::create("icon", &bar->transform())->add_component<RectTransform>();
    icon->set_anchor_min({1, 0.5f});
    icon->set_anchor_max({1, 0.5f});
    icon->set_anchored_position({-5, 0});

    root->set_size_delta({400, 100});  // the bar widens, the icon stays 5 in from its right edge
    EXPECT_EQ(bar->rect_in_parent(), Rect(10, 10, 380, 80));
    EXPECT_EQ(icon->anchored_position(), Vec2(-5, 0));
    EXPECT_EQ(icon->transform().local_position().xy(), Vec2(185, 0));

    bar->set_pivot({0, 0});  // the pivot moves, the anchored position stays, so the rectangle shifts
    EXPECT_EQ(bar->anchored_position(), Vec2(0, 0));
    EXPECT_EQ(bar->rect_in_parent(), Rect(0, 0, 380, 80));
    EXPECT_EQ(icon->anchored_position(), Vec2(-5, 0));
}

TEST_F(RectTransformTest, TransformPlacementDrivesTheRectangle) {
    RectTransform* rt = child("c");             // centred, 100 × 100
    rt->transform().set_position({60, 70, 0});  // world position through the Transform
    EXPECT_EQ(rt->anchored_position(), Vec2(-50, 0));
    rt->transform().set_local_scale({2, 0.5f, 1});
    EXPECT_EQ(rt->rect_in_parent(), Rect(-50, 25, 200, 50));
    const auto corners = rt->world_corners();
    expect_vec(corners[0], {-40, 45, 0});
    expect_vec(corners[1], {-40, 95, 0});
    expect_vec(corners[3], {160, 45, 0});
}

}  // namespace
