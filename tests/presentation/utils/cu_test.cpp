#include "presentation/utils/cu.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/null/null_platform.h"
#include "common/game_fixture.h"
#include "common/test_contexts.h"
#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"

using engine::GameObject;
using engine::Quat;
using engine::Ref;
using engine::Transform;
using engine::Vec3;

namespace {

std::vector<std::string>& destroyed() {
    static std::vector<std::string> names;
    return names;
}

// Notes the order in which objects are freed.
struct DestroyNote : engine::Component {
    void on_destroy() override { destroyed().push_back(name()); }
};
struct Collider : engine::Component {};
struct Marker : engine::Component {};

// Stands in for an image, sprite renderer or text label.
struct Tint {
    engine::Color c{0.2f, 0.4f, 0.6f, 1.0f};
    engine::Color color() const { return c; }
    void set_color(engine::Color v) { c = v; }
};

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CUTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        destroyed().clear();
    }
    // A parent with children "c0".."c<n-1>", each noting its destruction.
    static GameObject* parent_with_children(int n) {
        GameObject* parent = GameObject::create("parent");
        for (int i = 0; i < n; ++i)
            GameObject::create("c" + std::to_string(i), &parent->transform())->add_component<DestroyNote>();
        return parent;
    }
};

TEST_F(CUTest, FindByNameOrPathSkipsInactiveAndCreatesOnlyWhenAsked) {
    GameObject* root = GameObject::create("Root");
    GameObject* child = GameObject::create("Child", &root->transform());
    GameObject* hidden = GameObject::create("Hidden");
    hidden->set_active(false);

    EXPECT_EQ(CU::find("Child", false), child);
    EXPECT_EQ(CU::find("Root/Child", false), child);
    EXPECT_EQ(CU::find("Hidden", false), nullptr);
    EXPECT_EQ(CU::find("Missing", false), nullptr);

    GameObject* made = CU::find("Missing", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Missing");
    EXPECT_EQ(made->parent(), nullptr);
    EXPECT_EQ(CU::find("Missing", true), made) << "a second find must return the object made by the first";
}

TEST_F(CUTest, FindUnderParentCreatesChildKeepingWorldPlacement) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().set_position({4, 0, 0});
    parent->transform().set_local_scale({2, 2, 2});
    GameObject* a = GameObject::create("a", &parent->transform());
    GameObject* b = GameObject::create("b", &a->transform());

    EXPECT_EQ(CU::find(parent, "a", false), a);
    EXPECT_EQ(CU::find(&parent->transform(), "a/b", false), b);
    EXPECT_EQ(CU::find(parent, "b", false), nullptr) << "only children and relative paths, not any descendant";
    EXPECT_EQ(CU::find(static_cast<GameObject*>(nullptr), "a", true), nullptr);

    GameObject* made = CU::find(parent, "slot", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), parent);
    expect_near(made->transform().position(), Vec3::zero());
    expect_near(made->transform().local_position(), {-2, 0, 0});
    expect_near(made->transform().lossy_scale(), Vec3::one());
}

TEST_F(CUTest, ReplaceGameObjectTakesPlacementParentAndSiblingIndex) {
    GameObject* holder = GameObject::create("holder");
    holder->transform().set_position({10, 0, 0});
    holder->transform().set_local_scale({2, 2, 2});
    GameObject::create("first", &holder->transform());
    GameObject* old_go = GameObject::create("old", &holder->transform());
    GameObject::create("last", &holder->transform());
    old_go->transform().set_local_position({1, 2, 0});
    old_go->transform().set_local_rotation(Quat::euler(0, 0, 30));
    old_go->transform().set_local_scale({3, 3, 3});

    GameObject* new_go = GameObject::create("new");
    new_go->transform().set_position({-5, -5, -5});
    const Vec3 old_world = old_go->transform().position();
    Ref<GameObject> old_ref = old_go;

    CU::replace_gameobject(old_go, new_go, true);
    EXPECT_EQ(new_go->parent(), holder);
    EXPECT_EQ(new_go->transform().sibling_index(), 1);
    expect_near(new_go->transform().position(), old_world);
    EXPECT_NEAR(Quat::angle(new_go->transform().rotation(), old_go->transform().rotation()), 0.0f, 0.01f);
    // The local scale was taken while the object was still at the top level; attaching it kept its world
    // scale, so under the doubled holder it reads half.
    expect_near(new_go->transform().local_scale(), {1.5f, 1.5f, 1.5f});
    EXPECT_TRUE(old_go->destroy_requested());
    run_frames(1);
    EXPECT_FALSE(old_ref);
}

TEST_F(CUTest, ReplaceGameObjectIgnoresMissingOrSameObjectsAndCanKeepTheOld) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    b->transform().set_position({1, 1, 1});
    CU::replace_gameobject(nullptr, b, true);
    CU::replace_gameobject(a, nullptr, true);
    CU::replace_gameobject(a, a, true);
    expect_near(b->transform().position(), {1, 1, 1});
    EXPECT_FALSE(a->destroy_requested());

    CU::replace_gameobject(a, b, false);
    expect_near(b->transform().position(), Vec3::zero());
    EXPECT_FALSE(a->destroy_requested());
}

TEST_F(CUTest, DestroyAllChildrenEmptiesParentAtOnceAndFreesLastFirstAtFrameEnd) {
    GameObject* parent = parent_with_children(3);
    Ref<Transform> first = parent->transform().child(0);
    CU::destroy_all_children(parent);
    EXPECT_EQ(parent->transform().child_count(), 0);
    ASSERT_TRUE(first) << "children stay alive until the end of the frame";
    EXPECT_TRUE(first->game_object().destroy_requested());
    EXPECT_TRUE(destroyed().empty());

    run_frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"c2", "c1", "c0"}));
    EXPECT_FALSE(parent->destroy_requested());
}

TEST_F(CUTest, DestroyAllChildrenImmediateFreesLastFirstAtOnce) {
    GameObject* parent = parent_with_children(3);
    Ref<Transform> first = parent->transform().child(0);
    CU::DestroyAllChildrenImmediate(&parent->transform());
    EXPECT_EQ(parent->transform().child_count(), 0);
    EXPECT_FALSE(first);
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"c2", "c1", "c0"}));
    CU::DestroyAllChildrenImmediate(static_cast<GameObject*>(nullptr));
    CU::destroy_all_children(static_cast<Transform*>(nullptr));
}

TEST_F(CUTest, DestroyOfATransformDestroysItsObject) {
    GameObject* o = GameObject::create("o");
    Ref<GameObject> ref = o;
    CU::destroy(&o->transform());
    EXPECT_TRUE(o->destroy_requested());
    run_frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(CUTest, DestroyAllRemovesEveryComponentOfTheKindOnly) {
    GameObject* tooth = GameObject::create("tooth");
    tooth->add_component<Collider>();
    tooth->add_component<Marker>();
    tooth->add_component<Collider>();
    CU::destroy_all<Collider>(tooth);
    EXPECT_EQ(tooth->get_component<Collider>(), nullptr);
    run_frames(1);
    std::vector<Collider*> left;
    tooth->get_components(left);
    EXPECT_TRUE(left.empty());
    EXPECT_NE(tooth->get_component<Marker>(), nullptr);
    EXPECT_EQ(tooth->components().size(), 2u) << "the transform and the marker stay";
}

TEST_F(CUTest, DestroyComponentImmediateOrDeferred) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        GameObject* o = GameObject::create("o");
        Ref<Collider> c = o->add_component<Collider>();
        CU::DestroyComponent<Collider>(o, immediate);
        EXPECT_EQ(static_cast<bool>(c), !immediate);
        EXPECT_EQ(o->get_component<Collider>(), nullptr);
        run_frames(1);
        EXPECT_FALSE(c);
        CU::DestroyComponent<Collider>(o, immediate);  // none left: nothing happens
    }
}

TEST_F(CUTest, GetComponentOrAddReturnsExistingOrAddsOne) {
    GameObject* o = GameObject::create("o");
    Marker* added = CU::get_component_or_add<Marker>(o);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(CU::get_component_or_add<Marker>(o), added);
    EXPECT_EQ(CU::get_component_or_add<Marker>(&o->transform()), added);
    Collider* collider = CU::get_component_or_add<Collider>(&o->transform());
    EXPECT_NE(collider, nullptr);
    EXPECT_EQ(collider, o->get_component<Collider>());
    EXPECT_EQ(CU::get_component_or_add<Marker>(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(CUTest, GetComponentOrInParentLooksUpTheAncestors) {
    GameObject* top = GameObject::create("top");
    GameObject* mid = GameObject::create("mid", &top->transform());
    GameObject* leaf = GameObject::create("leaf", &mid->transform());
    Marker* top_marker = top->add_component<Marker>();
    EXPECT_EQ(CU::GetComponentOrInParent<Marker>(leaf), top_marker);
    Marker* mid_marker = mid->add_component<Marker>();
    EXPECT_EQ(CU::GetComponentOrInParent<Marker>(&leaf->transform()), mid_marker);
    Marker* own = leaf->add_component<Marker>();
    EXPECT_EQ(CU::GetComponentOrInParent<Marker>(leaf), own);
    EXPECT_EQ(CU::GetComponentOrInParent<Collider>(leaf), nullptr);
}

TEST_F(CUTest, CleanNameRemovesEveryClone) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Tooth(Clone)(Clone)", "Tooth"}, {"Tooth", "Tooth"},       {"(Clone)", ""},
        {"A(Clone)B(Clone)", "AB"},       {"X(Cl(Clone)one)", "X"}, {"(clone)", "(clone)"},
    };
    for (const auto& [name, cleaned] : cases) {
        GameObject* o = GameObject::create(name);
        CU::clean_name(o);
        EXPECT_EQ(o->name(), cleaned) << name;
    }
    GameObject* copy = engine::instantiate(*engine::instantiate(*GameObject::create("Gum")));
    CU::clean_name(copy);
    EXPECT_EQ(copy->name(), "Gum");
    CU::clean_name(nullptr);
}

TEST(CUValues, AlphaSettersChangeOnlyAlpha) {
    for (auto set : {&CU::SetImageAlpha<Tint>, &CU::SetSpriteRendererAlpha<Tint>, &CU::SetTextAlpha<Tint>}) {
        Tint t;
        set(&t, 0.25f);
        EXPECT_EQ(t.c, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
        set(nullptr, 0.5f);
    }
}

TEST(CUValues, CheckMaskUsesTheLowFiveBitsOfTheLayer) {
    struct Case {
        int mask, layer;
        bool set;
    };
    const Case cases[] = {
        {0b100, 2, true},
        {0b100, 1, false},
        {0b100, 34, true},
        {0, 0, false},
        {static_cast<int>(0x80000000u), 31, true},
        {static_cast<int>(0x80000000u), -1, true},
        {-1, 17, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CU::CheckMask(c.mask, c.layer), c.set) << c.mask << " " << c.layer;
}

TEST(CUValues, RandomOffsetDrawsXThenYThenZWithinTheOffset) {
    const testing_support::TestContexts contexts;
    engine::random().seed_with(7);
    const Vec3 p{1, 2, 3};
    const Vec3 moved = CU::RandomOffset(p, 0.5f);
    engine::random().seed_with(7);
    const float x = engine::random().range(-0.5f, 0.5f);
    const float y = engine::random().range(-0.5f, 0.5f);
    const float z = engine::random().range(-0.5f, 0.5f);
    EXPECT_EQ(moved, (Vec3{1 + x, 2 + y, 3 + z}));
    for (int i = 0; i < 1000; ++i) {
        const Vec3 d = CU::RandomOffset(p, 0.5f) - p;
        ASSERT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), 0.5f + 1e-6f);
    }
}

TEST(CUValues, RandomStringIsCapitalLettersOnly) {
    const testing_support::TestContexts contexts;
    engine::random().seed_with(3);
    const std::string s = CU::RandomString(2000);
    ASSERT_EQ(s.size(), 2000u);
    for (char c : s) ASSERT_TRUE(c >= 'A' && c <= 'Z') << c;
    EXPECT_NE(s.find('A'), std::string::npos);
    EXPECT_NE(s.find('Z'), std::string::npos);
    EXPECT_EQ(CU::RandomString(0), "");
    EXPECT_EQ(CU::RandomString(-3), "");
}

TEST(CUValues, RandomStringMapsADrawOfExactlyOneToZ) {
    const testing_support::TestContexts contexts;
    // With seed 1 the generator's draw number 395951 is exactly 1.0.
    engine::random().seed_with(1);
    for (int i = 0; i < 395951; ++i) engine::random().value();
    engine::Random probe = engine::random();
    ASSERT_EQ(probe.value(), 1.0f);
    EXPECT_EQ(CU::RandomString(1), "Z");
}

TEST_F(CUTest, FindClosestPrefersStrictlyNearerAndKeepsTheFirstOnTies) {
    auto at = [](const char* name, Vec3 p) {
        GameObject* o = GameObject::create(name);
        o->transform().set_position(p);
        return o;
    };
    Transform* left = &at("left", {-1, 0, 0})->transform();
    Transform* right = &at("right", {1, 0, 0})->transform();
    Transform* near = &at("near", {0, 0.5f, 0})->transform();
    Transform* far = &at("far", {200000, 0, 0})->transform();
    float best = -1.0f;

    EXPECT_EQ(CU::find_closest(Vec3::zero(), std::vector<Transform*>{left, right}, best), left);
    EXPECT_FLOAT_EQ(best, 1.0f);
    EXPECT_EQ(CU::find_closest(Vec3::zero(), std::vector<Transform*>{right, nullptr, near, left}, best), near);
    EXPECT_FLOAT_EQ(best, 0.5f);
    EXPECT_EQ(CU::find_closest(Vec3::zero(), std::vector<Transform*>{}, best), nullptr);
    EXPECT_EQ(best, CU::FIND_CLOSEST_START_DISTANCE);
    EXPECT_EQ(CU::find_closest(Vec3::zero(), std::vector<Transform*>{far}, best), nullptr);
    EXPECT_EQ(best, CU::FIND_CLOSEST_START_DISTANCE);

    Marker* m_right = right->game_object().add_component<Marker>();
    Marker* m_near = near->game_object().add_component<Marker>();
    const std::vector<Ref<Marker>> markers = {m_right, m_near};
    EXPECT_EQ(CU::find_closest(Vec3{1, 0.1f, 0}, markers, best).get(), m_right);
    const Marker* const array[] = {m_right, m_near};
    EXPECT_EQ(CU::find_closest(Vec3{0, 1, 0}, array, best), m_near);
}

struct Inner {
    std::string label;
    std::vector<int> numbers;
    static constexpr auto fields() {
        return std::tuple{engine::field("label", &Inner::label), engine::field("numbers", &Inner::numbers)};
    }
};
struct Outer {
    float ratio = 0.0f;
    Vec3 offset;
    std::vector<Inner> items;
    static constexpr auto fields() {
        return std::tuple{engine::field("ratio", &Outer::ratio), engine::field("offset", &Outer::offset),
                          engine::field("items", &Outer::items)};
    }
};

TEST(CUValues, DeepCloneIsAnEqualIndependentCopy) {
    Outer original{0.1f, {1.5f, -2.25f, 1e-7f}, {{"a", {1, 2}}, {"b", {}}}};
    Outer copy = CU::deep_clone(original);
    EXPECT_EQ(copy.ratio, original.ratio);
    EXPECT_EQ(copy.offset, original.offset);
    ASSERT_EQ(copy.items.size(), 2u);
    EXPECT_EQ(copy.items[0].label, "a");
    EXPECT_EQ(copy.items[0].numbers, (std::vector<int>{1, 2}));
    copy.items[0].numbers.push_back(3);
    EXPECT_EQ(original.items[0].numbers.size(), 2u);

    auto shared = std::make_shared<Outer>(original);
    auto shared_copy = CU::deep_clone(shared);
    ASSERT_NE(shared_copy, nullptr);
    EXPECT_NE(shared_copy.get(), shared.get());
    EXPECT_EQ(shared_copy->items[1].label, "b");
    EXPECT_EQ(CU::deep_clone(std::shared_ptr<Outer>{}), nullptr);
}

TEST(CUValues, JoinToStringEndsEveryElementWithASeparator) {
    EXPECT_EQ(CU::JoinToString(std::vector<int>{1, 2}), "1, 2, ");
    EXPECT_EQ(CU::JoinToString(std::vector<std::string>{"a"}), "a, ");
    EXPECT_EQ(CU::JoinToString(std::vector<int>{}), "");
    EXPECT_EQ(CU::JoinToString(std::vector<float>{0.5f, 2.0f}), "0.5, 2, ");
    EXPECT_EQ(CU::JoinToString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "a:1, b:2, ");
}

TEST(CUValues, AddToArrayAppendsLast) {
    std::vector<int> none;
    CU::add_to_array(none, 7);
    EXPECT_EQ(none, std::vector<int>{7});
    std::vector<int> some{1, 2};
    CU::add_to_array(some, 3);
    EXPECT_EQ(some, (std::vector<int>{1, 2, 3}));
}

TEST(CUValues, RemoveItemAtMakesANewArrayOrReportsTheIndex) {
    const std::vector<int> source{10, 20, 30};
    const std::vector<std::pair<int, std::vector<int>>> cases = {{0, {20, 30}}, {1, {10, 30}}, {2, {10, 20}}};
    for (const auto& [index, expected] : cases) EXPECT_EQ(CU::remove_item_at(source, index), expected) << index;
    EXPECT_EQ(source.size(), 3u);
    EXPECT_THROW(CU::remove_item_at(source, 3), std::out_of_range);
    EXPECT_THROW(CU::remove_item_at(source, -1), std::out_of_range);
    EXPECT_THROW(CU::remove_item_at(std::vector<int>{}, 0), std::out_of_range);
}

}  // namespace

namespace {

// A main camera tagged main at (0, 0, -10) on the default 1280x720 screen.
class CUScreenTest : public testing_support::GameTest {
protected:
    engine::Camera* make_main_camera(bool orthographic) {
        GameObject* o = GameObject::create("Main Camera");
        o->transform().set_position({0, 0, -10});
        auto* camera = o->add_component<engine::Camera>();
        camera->set_tagged_main(true);
        camera->set_orthographic(orthographic);
        return camera;
    }
};

TEST_F(CUScreenTest, ScreenPointMeetsThePlaneZeroThroughTheMainCamera) {
    EXPECT_EQ(CU::screen_to_world_point(engine::Vec2{640, 360}), Vec3());  // no camera: the origin
    engine::Camera* camera = make_main_camera(false);
    const Vec3 centre = CU::screen_to_world_point(engine::Vec2{640, 360});
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_NEAR(centre.y, 0, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    // The top edge at distance 10 with a 60 degree field of view: tan(30) * 10 above the centre.
    const Vec3 top = CU::screen_to_world_point(engine::Vec2{640, 720});
    EXPECT_NEAR(top.y, 5.7735f, 1e-3f);
    EXPECT_NEAR(top.z, 0, 1e-4f);
    // The canvas form passes a screen-space point through unchanged.
    const Vec3 same = CU::screen_to_world_point(nullptr, Vec3{640, 720, 3});
    EXPECT_NEAR(same.y, top.y, 1e-5f);

    // A camera looking along the plane never meets it: the ray's origin comes back.
    camera->transform().set_rotation(Quat::euler(0, 90, 0));
    const Vec3 parallel = CU::screen_to_world_point(engine::Vec2{640, 360});
    EXPECT_NEAR(parallel.z, -10, 1e-3f);
}

TEST_F(CUScreenTest, InternetIsReachableUnlessThePlatformSaysOtherwise) {
    auto platform = std::make_shared<backends::NullPlatform>();
    engine::platform().set_backend(platform);
    for (auto [reachability, expected] : {std::pair{engine::NetworkReachability::NotReachable, false},
                                          std::pair{engine::NetworkReachability::ViaCarrierData, true},
                                          std::pair{engine::NetworkReachability::ViaLocalArea, true}}) {
        platform->set_reachability(reachability);
        EXPECT_EQ(CU::IsInternetReachable(), expected);
    }
}

}  // namespace
