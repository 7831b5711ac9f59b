#include "presentation/tween/stween_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "framework/boot/vesper.h"
#include "presentation/tween/stween_sprite_color.h"

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::TweenHandle;
using engine::Vec3;

namespace {

class STweenSystemTest : public testing_support::GameTest {
protected:
    static void quarter_frames(int count) { run_frames(count, 0.25f); }

    // The framework holder, kept inactive so that it does not boot the framework.
    static GameObject* make_holder() {
        GameObject* o = GameObject::create("Vesper");
        o->set_active(false);
        Vesper::Vesper::set_instance(o->add_component<Vesper::Vesper>());
        return o;
    }
};

TEST_F(STweenSystemTest, UnboundHelpersBelongToTheFrameworkHolder) {
    float v = -1;
    int calls = 0;
    // No holder: bound to nothing, so they run.
    EXPECT_EQ(STweenSystem::framework_holder(), nullptr);
    STweenSystem::value(0, 1, 1, [&](float x) { v = x; });
    quarter_frames(2);
    EXPECT_EQ(v, 0.5f);

    GameObject* holder = make_holder();
    EXPECT_EQ(STweenSystem::framework_holder(), holder);
    TweenHandle a = STweenSystem::value(0, 1, 1, [&](float x) { v = x; });
    TweenHandle b = STweenSystem::delayed_call(1, [&] { ++calls; });
    EXPECT_TRUE(engine::tweens().is_tweening(holder));
    STweenSystem::stop(holder);
    EXPECT_FALSE(a.is_running());
    EXPECT_FALSE(b.is_running());
    quarter_frames(8);
    EXPECT_EQ(calls, 0);
}

TEST_F(STweenSystemTest, DelayedCallsRunOnScaledTime) {
    int calls = 0;
    GameObject* o = GameObject::create("o");
    STweenSystem::delayed_call(o, 1.0f, [&] { ++calls; });
    engine::clock().set_time_scale(0.5f);
    quarter_frames(7);
    EXPECT_EQ(calls, 0);
    quarter_frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(STweenSystemTest, ValueTweensOfVectorsAndWithoutAListener) {
    GameObject* o = GameObject::create("o");
    Vec3 seen;
    STweenSystem::value(o, Vec3{0, 0, 0}, Vec3{2, 4, 8}, 1, [&](Vec3 x) { seen = x; });
    TweenHandle quiet = STweenSystem::value(o, 0, 1, 1, nullptr);
    quarter_frames(2);
    EXPECT_EQ(seen, (Vec3{1, 2, 4}));
    EXPECT_TRUE(quiet.is_running());
}

class STweenSystemMoveTest : public STweenSystemTest, public ::testing::WithParamInterface<engine::Ease> {};

TEST_P(STweenSystemMoveTest, MoveStaysBetweenItsEndsWhateverTheEase) {
    GameObject* o = GameObject::create("patient");
    STweenSystem::move(&o->transform(), {0, 0, 0}, {10, 0, 0}, true, 1).set_ease(GetParam());
    float lo = 0, hi = 0;
    for (int i = 0; i < 64; ++i) {
        run_frames(1, 1.0f / 64);
        lo = std::min(lo, o->transform().position().x);
        hi = std::max(hi, o->transform().position().x);
    }
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 10.0f);
    EXPECT_EQ(o->transform().position().x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Overshooting, STweenSystemMoveTest,
                         ::testing::Values(engine::Ease::InBack, engine::Ease::OutBack, engine::Ease::InElastic,
                                           engine::Ease::OutElastic, engine::Ease::Spring));

TEST_F(STweenSystemTest, MoveMoveToAndRotateInLocalOrWorldSpace) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().set_position({100, 0, 0});
    GameObject* o = GameObject::create("o", &parent->transform());
    o->transform().set_local_scale({2, 2, 2});

    STweenSystem::move(&o->transform(), {0, 0, 0}, {4, 0, 0}, false, 1);
    quarter_frames(4);
    EXPECT_EQ(o->transform().position(), (Vec3{104, 0, 0}));

    struct BlockPlacement {
        Vec3 position;
        Quat rotation;
        Vec3 localScale;
    };
    const BlockPlacement to{{100, 8, 0}, Quat::euler(0, 0, 90), {9, 9, 9}};
    STweenSystem::move_to(&o->transform(), to, true, 1);
    quarter_frames(2);
    EXPECT_EQ(o->transform().position(), (Vec3{102, 4, 0}));
    quarter_frames(2);
    EXPECT_LT(Quat::angle(o->transform().rotation(), to.rotation), 0.01f);
    EXPECT_EQ(o->transform().local_scale(), (Vec3{2, 2, 2}));  // scale is not touched

    STweenSystem::rotate(&o->transform(), Quat::identity(), Quat::euler(0, 90, 0), false, 1);
    quarter_frames(4);
    EXPECT_LT(Quat::angle(o->transform().local_rotation(), Quat::euler(0, 90, 0)), 0.01f);

    // Without a target nothing starts.
    EXPECT_TRUE(STweenSystem::move(nullptr, {}, {}, true, 1).empty());
    EXPECT_TRUE(STweenSystem::rotate(nullptr, {}, {}, true, 1).empty());
}

TEST_F(STweenSystemTest, StopByStoredIdResetsTheVariable) {
    bool done = false;
    TweenHandle other = STweenSystem::value(0, 1, 1, nullptr);

    int32_t none = -1;
    STweenSystem::stop(none);
    EXPECT_EQ(none, -1);
    EXPECT_TRUE(other.is_running());

    int32_t running = STweenSystem::value(0, 1, 1, nullptr).set_on_complete([&] { done = true; }).id();
    STweenSystem::stop(running);
    EXPECT_EQ(running, -1);
    quarter_frames(4);
    EXPECT_FALSE(done);

    int32_t finished = STweenSystem::value(0, 1, 0.25f, nullptr).id();
    quarter_frames(2);
    STweenSystem::stop(finished);
    EXPECT_EQ(finished, -1);

    TweenHandle by_value = STweenSystem::value(0, 1, 1, nullptr);
    STweenSystem::stop_tween(by_value.id());
    EXPECT_FALSE(by_value.is_running());
}

TEST_F(STweenSystemTest, UpdateLoopClimbsEachSecondUntilStopped) {
    std::vector<float> seen;
    int32_t id = STweenSystem::update_loop([&](float v) { seen.push_back(v); }).id();
    quarter_frames(40);  // ten seconds
    ASSERT_EQ(seen.size(), 40u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<float>((i + 1) % 4) * 0.25f) << i;
    STweenSystem::stop(id);
    quarter_frames(4);
    EXPECT_EQ(seen.size(), 40u);

    // Bound to an object, a loop ends with it.
    GameObject* camera = GameObject::create("camera");
    TweenHandle h = STweenSystem::update_loop(camera, nullptr);
    engine::destroy(camera);
    quarter_frames(1);
    EXPECT_FALSE(h.is_running());
}

TEST_F(STweenSystemTest, TextAndMaterialColours) {
    GameObject* label = GameObject::create("label");
    auto* text = label->add_component<engine::Text>();
    text->set_color({0.1f, 0.2f, 0.3f, 1});
    STweenSystem::tween_tmp_text(text, 1, 0, 1);
    quarter_frames(2);
    EXPECT_EQ(text->color(), (Color{0.1f, 0.2f, 0.3f, 0.5f}));

    GameObject* o = GameObject::create("chair");
    auto* mr = o->add_component<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    shared->set_color(Color::black());
    mr->set_shared_material(shared);
    STweenSystem::tween_material_color(mr, Color::white(), 1);
    quarter_frames(2);
    EXPECT_TRUE(mr->owns_material());
    EXPECT_EQ(mr->material()->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(shared->color(), Color::black());

    // Emission starts from the main colour, not from the current emission.
    GameObject* g = GameObject::create("gum");
    auto* sr = g->add_component<engine::SpriteRenderer>();
    sr->material()->set_color({0, 0, 1, 1});
    sr->material()->set_color("_EmissionColor", {1, 1, 1, 1});
    TweenHandle h = STweenSystem::tween_material_emission(sr, {1, 0, 1, 1}, 1);
    EXPECT_TRUE(sr->material()->is_keyword_enabled("_EMISSION"));
    quarter_frames(2);
    EXPECT_EQ(sr->material()->get_color("_EmissionColor"), (Color{0.5f, 0, 1, 1}));
    EXPECT_TRUE(h.is_running());
    STweenSystem::stop(g);
    EXPECT_FALSE(h.is_running());

    EXPECT_TRUE(STweenSystem::tween_tmp_text(nullptr, 0, 1, 1).empty());
    EXPECT_TRUE(STweenSystem::tween_material_emission(nullptr, {}, 1).empty());
}

TEST_F(STweenSystemTest, JumpAnimationHopsThenSquashes) {
    GameObject* o = GameObject::create("icon");
    auto* rt = o->add_component<engine::RectTransform>();
    rt->set_anchored_position({5, 0});
    int completions = 0;
    STweenSystem::JumpAnimation(rt, 10, {1, 0.5f, 1}, 0.5f, 0.25f, [&] { ++completions; });
    quarter_frames(1);
    EXPECT_EQ(rt->anchored_position(), (engine::Vec2{5, 7.5f}));  // ease-out quadratic
    quarter_frames(1);
    EXPECT_EQ(rt->anchored_position().y, 10.0f);
    quarter_frames(1);  // on the way back; the squash has begun
    EXPECT_EQ(rt->anchored_position().y, 2.5f);
    EXPECT_LT(o->transform().local_scale().y, 1.0f);
    EXPECT_EQ(completions, 0);
    quarter_frames(1);
    EXPECT_EQ(rt->anchored_position().y, 0.0f);
    EXPECT_EQ(o->transform().local_scale(), (Vec3{1, 0.5f, 1}));
    EXPECT_EQ(completions, 1);  // as the squash turns back
    quarter_frames(1);
    EXPECT_EQ(o->transform().local_scale(), Vec3::one());

    // A rectangle destroyed during the hop ends it quietly.
    GameObject* gone = GameObject::create("gone");
    auto* rt2 = gone->add_component<engine::RectTransform>();
    STweenSystem::JumpAnimation(rt2, 10, {1, 0.5f, 1}, 0.5f, 0.25f, [&] { ++completions; });
    quarter_frames(1);
    engine::destroy(gone);
    quarter_frames(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::tweens().running_count(), 0);
}

TEST_F(STweenSystemTest, ResetTweensReachesInactiveDescendants) {
    GameObject* hand = GameObject::create("hand");
    GameObject* finger = GameObject::create("finger", &hand->transform());
    std::vector<engine::SpriteRenderer*> sprites;
    for (GameObject* o : {hand, finger}) {
        auto* sr = o->add_component<engine::SpriteRenderer>();
        sr->set_color(Color::clear());
        sprites.push_back(sr);
        auto* t = o->add_component<STweenSpriteColor>();
        t->start_color = {1, 0, 0, 1};
        t->reset_on_disable = false;
    }
    finger->set_active(false);
    STweenSystem::reset_tweens(hand);
    EXPECT_EQ(sprites[0]->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(sprites[1]->color(), (Color{1, 0, 0, 1}));
}

TEST_F(STweenSystemTest, StopAllEndsEverything) {
    bool done = false;
    STweenSystem::value(0, 1, 1, nullptr).set_on_complete([&] { done = true; });
    STweenSystem::delayed_call(GameObject::create("o"), 0.5f, [&] { done = true; });
    STweenSystem::update_loop(nullptr);
    STweenSystem::stop_all();
    EXPECT_EQ(engine::tweens().running_count(), 0);
    quarter_frames(8);
    EXPECT_FALSE(done);
}

}  // namespace
