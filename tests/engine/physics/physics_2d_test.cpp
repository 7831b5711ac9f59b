#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class Physics2DTest : public testing_support::EngineTest {
protected:
    static BoxCollider2D* box(const char* name, Vec2 at, float degrees = 0.0f, Vec2 size = {2, 2}) {
        GameObject* o = GameObject::create(name);
        o->transform().set_position({at.x, at.y, 0.0f});
        o->transform().set_euler_angles({0, 0, degrees});
        auto* b = o->add_component<BoxCollider2D>();
        b->set_size(size);
        return b;
    }
    static std::vector<std::string> names(const std::vector<Ref<Collider2D>>& hits) {
        std::vector<std::string> out;
        for (const Ref<Collider2D>& c : hits) out.push_back(c->name());
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(Physics2DTest, CircleQueryFollowsRotatedBoxesAndListsNearestCentreFirst) {
    // A 2 x 2 box turned 45 degrees is a diamond reaching 1.414 along the axes.
    BoxCollider2D* diamond = box("diamond", {0, 0}, 45.0f);
    EXPECT_EQ(names(Physics2D::overlap_circle_all({1.6f, 0.0f}, 0.3f)), Names{"diamond"});
    EXPECT_EQ(names(Physics2D::overlap_circle_all({1.2f, 1.2f}, 0.3f)), Names{}) << "beyond the turned edge";

    // Turned back it is a square again: the queries see the new placement without any stepping.
    diamond->transform().set_euler_angles({0, 0, 0});
    EXPECT_EQ(names(Physics2D::overlap_circle_all({1.6f, 0.0f}, 0.3f)), Names{});
    EXPECT_EQ(names(Physics2D::overlap_circle_all({1.2f, 1.2f}, 0.3f)), Names{"diamond"});

    // Equally near centres keep the order the colliders were made in, whatever their positions.
    box("west", {-4, 0}, 30.0f);
    box("east", {4, 0}, -60.0f);
    box("far", {0, 6}, 10.0f);
    EXPECT_EQ(names(Physics2D::overlap_circle_all({0.0f, 0.5f}, 3.2f)), (Names{"diamond", "west", "east"}));
    // The nearest corners of the turned side boxes are 2.65928 from the origin.
    EXPECT_EQ(names(Physics2D::overlap_circle_all({0.0f, 0.0f}, 2.6593f + 1e-3f)), (Names{"diamond", "west", "east"}));
    EXPECT_EQ(names(Physics2D::overlap_circle_all({0.0f, 0.0f}, 2.6593f - 1e-3f)), (Names{"diamond"}));
}

TEST_F(Physics2DTest, LayerMasksChooseWhichCollidersAQuerySees) {
    physics_layers().set_name(8, "Teeth");
    physics_layers().set_name(9, "Tools");
    box("tooth", {0, 0})->game_object().set_layer(8);
    box("tool", {0, 0})->game_object().set_layer(9);
    box("wall", {0, 0});
    const uint32_t teeth = physics_layers().mask({"Teeth"});
    EXPECT_EQ(teeth, 1u << 8);
    EXPECT_EQ(names(Physics2D::overlap_circle_all({0, 0}, 1.0f, teeth)), Names{"tooth"});
    EXPECT_EQ(Physics2D::overlap_point({0.5f, 0.5f}, physics_layers().mask({"Tools"}))->name(), "tool");
    EXPECT_EQ(Physics2D::overlap_point({0.5f, 0.5f})->name(), "tooth") << "all layers: the first made";
    log::Capture capture;
    EXPECT_EQ(physics_layers().mask({"Teeth", "Gums"}), 1u << 8);
    EXPECT_TRUE(capture.contains("no layer named \"Gums\""));
}

TEST_F(Physics2DTest, RaysHitNearestFirstAndCollidersHoldingTheOriginAtZero) {
    box("near", {0, 0}, 45.0f);
    box("far", {5, 0});
    const RaycastHit2D first = Physics2D::raycast({-10, 0}, {2, 0});  // only the direction counts
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->name(), "near");
    EXPECT_NEAR(first.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(first.point.x, -std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(first.normal.x, -std::sqrt(0.5f), 1e-3f);

    const auto all = Physics2D::raycast_all({0.5f, 0.0f}, {1, 0}, 20.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "near");
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f) << "the ray starts inside";
    EXPECT_NEAR(all[1].distance, 3.5f, 1e-3f);
    EXPECT_FALSE(Physics2D::raycast({-10, 0}, {1, 0}, 5.0f)) << "too short to reach";
    EXPECT_FALSE(Physics2D::raycast({-10, 3}, {1, 0}));
}

TEST_F(Physics2DTest, RayWithoutExtentInThePlaneIsAPointQuery) {
    box("a", {0, 0});
    box("b", {1, 0});
    // A camera ray straight along z, and a ray of zero length: both ask what lies under the point.
    const auto along_z = Physics2D::raycast_all(Ray{{0.5f, 0.5f, -10.0f}, {0, 0, 1}}, 999.0f);
    ASSERT_EQ(along_z.size(), 2u);
    EXPECT_EQ(along_z[0].collider->name(), "a");
    EXPECT_EQ(along_z[1].collider->name(), "b");
    EXPECT_EQ(Physics2D::raycast({-0.5f, 0.5f}, {1, 0}, 0.0f).collider->name(), "a");
    EXPECT_FALSE(Physics2D::raycast({-1.5f, 0.5f}, {0, 0}, 10.0f));
}

TEST_F(Physics2DTest, CollidersTakePartOnlyWhileEnabledOnActiveObjects) {
    BoxCollider2D* b = box("b", {0, 0});
    EXPECT_TRUE(Physics2D::overlap_point({0, 0}));
    b->set_enabled(false);
    EXPECT_FALSE(Physics2D::overlap_point({0, 0}));
    b->set_enabled(true);
    b->game_object().set_active(false);
    EXPECT_FALSE(Physics2D::overlap_point({0, 0}));
    b->game_object().set_active(true);
    EXPECT_TRUE(Physics2D::overlap_point({0, 0}));
    const Ref<Collider2D> kept = Physics2D::overlap_point({0, 0});
    const RaycastHit2D kept_hit = Physics2D::raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(kept && kept_hit);
    destroy(&b->game_object());
    EXPECT_FALSE(Physics2D::overlap_point({0, 0})) << "gone at once, not only at the end of the frame";
    run_frames(1);
    EXPECT_EQ(Physics2D::collider_count(), 0);
    EXPECT_FALSE(kept) << "a result kept past the destroy reads as empty";
    EXPECT_FALSE(kept_hit);
    // A template's colliders are inert; its copies take part.
    auto templ = GameObject::create_detached("Tooth");
    templ->add_component<CircleCollider2D>()->set_radius(0.25f);
    EXPECT_FALSE(Physics2D::overlap_point({0, 0}));
    instantiate(*templ, {3, 0, 0}, Quat::identity());
    EXPECT_EQ(Physics2D::overlap_point({3.2f, 0})->name(), "Tooth(Clone)");
}

TEST_F(Physics2DTest, ShapesFollowScaleOffsetAndParents) {
    GameObject* patient = GameObject::create("patient");
    GameObject* tooth = GameObject::create("tooth", &patient->transform());
    tooth->transform().set_local_position({1, 0, 0});
    auto* circle = tooth->add_component<CircleCollider2D>();
    circle->set_radius(0.5f);
    circle->set_offset({0, 1});
    EXPECT_TRUE(Physics2D::overlap_point({1.0f, 0.9f}));
    patient->transform().set_local_scale({1, 2, 1});  // the radius follows the larger scale
    EXPECT_FALSE(Physics2D::overlap_point({1.0f, 0.9f}));
    EXPECT_TRUE(Physics2D::overlap_point({1.0f, 2.9f}));
    EXPECT_TRUE(Physics2D::overlap_point({1.9f, 2.0f}));
    patient->transform().set_position({-5, 0, 0});
    EXPECT_TRUE(Physics2D::overlap_point({-4.0f, 2.0f}));
    EXPECT_NEAR(circle->world_center().x, -4.0f, 1e-5f);
}

TEST_F(Physics2DTest, PolygonsUseTheirConvexHullAndShapesWithoutAreaAreLeftOut) {
    GameObject* o = GameObject::create("poly");
    auto* poly = o->add_component<PolygonCollider2D>();
    // A dent at (0, 0.5) is filled by the hull.
    poly->set_points({{-1, 0}, {1, 0}, {1, 1}, {0, 0.5f}, {-1, 1}});
    EXPECT_TRUE(Physics2D::overlap_point({0.0f, 0.8f}));
    log::Capture capture;
    poly->set_points({{0, 0}, {1, 1}, {2, 2}});  // a line
    EXPECT_FALSE(Physics2D::overlap_point({1, 1}));
    EXPECT_EQ(capture.count("enclose no area"), 1);
    std::vector<Vec2> circle_points;
    for (int i = 0; i < 12; ++i) circle_points.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
    poly->set_points(circle_points);
    EXPECT_FALSE(Physics2D::overlap_point({0, 0}));
    EXPECT_EQ(capture.count("more than 8 points"), 1);
    auto* flat = GameObject::create("flat")->add_component<BoxCollider2D>();
    flat->transform().set_local_scale({1, 0, 1});
    EXPECT_EQ(Physics2D::collider_count(), 0);
    EXPECT_EQ(capture.errors(), 2) << "a box squashed flat is left out silently";
}

}  // namespace
