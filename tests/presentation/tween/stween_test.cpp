#include "presentation/tween/stween.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "presentation/tween/stween_move.h"
#include "presentation/tween/stween_scale.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class STweenTest : public testing_support::GameTest {
protected:
    // Quarter-second frames keep every sum exact.
    static void quarter_frames(int count) { run_frames(count, 0.25f); }

    // A linear one-second move of the object's x from 0 to 1, recording every x and completion.
    STweenMove* make_mover(GameObject* o = nullptr) {
        if (!o) o = GameObject::create("mover");
        auto* m = o->add_component<STweenMove>();
        m->position = {1, 0, 0};
        m->tween_type = engine::Ease::Linear;
        m->set_OnUpdate([this](Vec3 p) { xs.push_back(p.x); });
        m->set_on_complete([this] { ++completions; });
        return m;
    }

    std::vector<float> xs;
    int completions = 0;
};

TEST_F(STweenTest, CreationDefaultsTheTargetToTheOwnObject) {
    GameObject* o = GameObject::create("o");
    STweenMove* m = make_mover(o);
    EXPECT_EQ(m->target.get(), o);
    // The defaults of a fresh component.
    STweenMove fresh;
    EXPECT_EQ(fresh.tween_type, engine::Ease::InQuad);
    EXPECT_EQ(fresh.tween_time, 1.0f);
    EXPECT_TRUE(fresh.auto_stop_on_disable);
    EXPECT_TRUE(fresh.reset_on_disable);
    EXPECT_EQ(fresh.loop_type, STween::LoopType::None);
    EXPECT_FALSE(fresh.is_tweening());
}

TEST_F(STweenTest, StartingTwiceCancelsTheFirstRunWithoutItsCompletion) {
    STweenMove* m = make_mover();
    engine::TweenHandle first = m->start_tween();
    quarter_frames(2);
    engine::TweenHandle second = m->start_tween();
    EXPECT_FALSE(first.is_running());
    EXPECT_NE(first.id(), second.id());
    EXPECT_TRUE(m->is_tweening());
    quarter_frames(3);
    EXPECT_EQ(completions, 0);
    quarter_frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(m->is_tweening());
    quarter_frames(8);
    EXPECT_EQ(completions, 1);
}

TEST_F(STweenTest, StoppingAnIdleComponentDoesNothing) {
    STweenMove* m = make_mover();
    m->stop_tween();
    EXPECT_FALSE(m->is_tweening());
    quarter_frames(8);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(xs.empty());
}

TEST_F(STweenTest, StopCancelsWithoutCompletion) {
    STweenMove* m = make_mover();
    m->start_tween();
    quarter_frames(2);
    m->stop_tween();
    EXPECT_FALSE(m->is_tweening());
    quarter_frames(8);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(m->transform().position().x, 0.5f);
}

struct LoopCase {
    STween::LoopType type;
    int loops;
    std::vector<float> xs;  // x after each quarter frame, up to the completion
};

class STweenLoopTest : public STweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(STweenLoopTest, RunsItsLegsThenCompletesOnce) {
    const LoopCase& c = GetParam();
    STweenMove* m = make_mover();
    m->loop_type = c.type;
    m->loops = c.loops;
    m->start_tween();
    xs.clear();  // the start position applied at once
    quarter_frames(static_cast<int>(c.xs.size()) - 1);
    EXPECT_EQ(completions, 0);
    quarter_frames(1);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(m->is_tweening());
}

INSTANTIATE_TEST_SUITE_P(
    Loops, STweenLoopTest,
    ::testing::Values(
        LoopCase{STween::LoopType::None, 5, {0.25f, 0.5f, 0.75f, 1.0f}},
        // Each of the three runs starts from the start value.
        LoopCase{STween::LoopType::Loop, 3, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1.0f}},
        // One pair: there and back.
        LoopCase{STween::LoopType::LoopPingPong, 1, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0}}));

TEST_F(STweenTest, LoopCountZeroRunsUntilStopped) {
    for (STween::LoopType type : {STween::LoopType::Loop, STween::LoopType::LoopPingPong}) {
        STweenMove* m = make_mover();
        m->loop_type = type;
        m->loops = 0;
        m->start_tween();
        quarter_frames(40);
        EXPECT_TRUE(m->is_tweening());
        m->stop_tween();
        EXPECT_FALSE(m->is_tweening());
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(STweenTest, SettingsReachTheTween) {
    STweenMove* m = make_mover();
    m->delay = 0.5f;
    m->tween_time = 2.0f;
    m->tween_type = engine::Ease::OutQuad;
    m->ignore_time_scale = true;
    engine::clock().set_time_scale(0.0f);
    engine::TweenHandle h = m->start_tween();
    EXPECT_EQ(h.delay(), 0.5f);
    EXPECT_EQ(h.duration(), 2.0f);
    quarter_frames(2);  // the delay, on real time although the game is paused
    EXPECT_EQ(m->transform().position().x, 0.0f);
    quarter_frames(4);  // half way: out-quad gives 0.75
    EXPECT_EQ(m->transform().position().x, 0.75f);
}

TEST_F(STweenTest, EngineEventsStartStopAndReset) {
    GameObject* o = GameObject::create("o");
    o->set_active(false);
    STweenMove* m = make_mover(o);
    m->auto_start = true;
    m->relative = true;
    o->set_active(true);
    EXPECT_FALSE(m->is_tweening());  // the first frame starts it
    quarter_frames(1);
    EXPECT_TRUE(m->is_tweening());
    EXPECT_EQ(o->transform().position().x, 0.25f);
    o->set_active(false);  // stops (no completion); a move has nothing to reset
    EXPECT_FALSE(m->is_tweening());
    o->set_active(true);  // auto_start fires only once
    quarter_frames(8);
    EXPECT_FALSE(m->is_tweening());
    EXPECT_EQ(completions, 0);

    m->auto_start_on_enable = true;
    o->set_active(false);
    o->set_active(true);
    EXPECT_TRUE(m->is_tweening());
    quarter_frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->transform().position().x, 1.25f);  // relative to where it was stopped
}

TEST_F(STweenTest, DisablingResetsUnlessTold) {
    GameObject* o = GameObject::create("o");
    auto* s = o->add_component<STweenScale>();
    s->scale = {1, 1, 1};
    s->tween_type = engine::Ease::Linear;
    s->start_tween();
    quarter_frames(2);
    EXPECT_EQ(o->transform().local_scale(), (Vec3{1.5f, 1.5f, 1.5f}));
    s->set_enabled(false);
    EXPECT_EQ(o->transform().local_scale(), Vec3::one());
    EXPECT_FALSE(s->is_tweening());

    // With neither stop nor reset on disable, the run goes on for an object no longer shown.
    s->set_enabled(true);
    s->auto_stop_on_disable = false;
    s->reset_on_disable = false;
    s->start_tween();
    quarter_frames(2);
    o->set_active(false);
    quarter_frames(1);
    EXPECT_TRUE(s->is_tweening());
    EXPECT_EQ(o->transform().local_scale(), (Vec3{1.75f, 1.75f, 1.75f}));
}

TEST_F(STweenTest, BackwardRunReplacedCompletionAndMissingBackwardRun) {
    STweenMove* m = make_mover();
    m->start_tween();
    quarter_frames(4);
    ASSERT_EQ(completions, 1);
    bool own = false;
    m->tween_to_initial().set_on_complete([&] { own = true; });
    quarter_frames(4);
    EXPECT_TRUE(own);
    EXPECT_EQ(completions, 1);  // the caller's completion replaced the component's for that run
    EXPECT_FALSE(m->is_tweening());
    EXPECT_EQ(m->transform().position().x, 0.0f);

    // A scale has no backward run: the current run stops and nothing starts.
    GameObject* o = GameObject::create("s");
    auto* s = o->add_component<STweenScale>();
    s->start_tween();
    EXPECT_TRUE(s->tween_to_initial().empty());
    EXPECT_FALSE(s->is_tweening());
}

TEST_F(STweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject* other = GameObject::create("other");
    STweenMove* m = make_mover();
    m->target = other;
    m->start_tween();
    quarter_frames(1);
    engine::destroy(other);
    quarter_frames(6);
    EXPECT_FALSE(m->is_tweening());
    EXPECT_EQ(completions, 0);
}

TEST_F(STweenTest, DestroyingTheComponentEndsATweenOfAnotherObject) {
    GameObject* holder = GameObject::create("holder");
    GameObject* other = GameObject::create("other");
    STweenMove* m = make_mover(holder);
    m->target = other;
    m->relative = true;
    m->auto_stop_on_disable = false;
    m->reset_on_disable = false;
    m->start_tween();
    quarter_frames(1);
    engine::destroy(holder);  // freed at the end of the next frame
    quarter_frames(1);
    EXPECT_EQ(engine::tweens().running_count(), 0);
    quarter_frames(8);
    EXPECT_EQ(other->transform().position().x, 0.5f);
}

TEST_F(STweenTest, GetTweenByNameSkipsInactiveObjectsAndMatchesExactly) {
    GameObject* root = GameObject::create("root");
    GameObject* hidden = GameObject::create("hidden", &root->transform());
    GameObject* shown = GameObject::create("shown", &root->transform());
    auto* a = hidden->add_component<STweenScale>();
    a->tween_name = "forceps";
    auto* b = shown->add_component<STweenMove>();
    b->tween_name = "forceps";
    hidden->set_active(false);

    EXPECT_EQ(STween::get_tween_by_name(root, "forceps"), b);
    EXPECT_EQ(STween::get_tween_by_name(root, "Forceps"), nullptr);
    EXPECT_EQ(STween::get_tween_by_name(nullptr, "forceps"), nullptr);
    hidden->set_active(true);
    EXPECT_EQ(STween::get_tween_by_name(root, "forceps"), a);  // component order: hidden comes first
}

TEST_F(STweenTest, CopiesPointIntoTheCopyAndStartIdle) {
    // A template whose tween animates a child of it.
    std::unique_ptr<GameObject> templ = GameObject::create_detached("tool");
    GameObject* child = GameObject::create("tip", &templ->transform());
    auto* t = templ->add_component<STweenMove>();
    t->target = child;
    t->tween_name = "appear_tween";
    GameObject* copy = engine::instantiate(*templ);
    auto* c = copy->get_component<STweenMove>();
    EXPECT_EQ(c->target.get(), &copy->transform().child(0)->game_object());
    EXPECT_EQ(c->tween_name, "appear_tween");

    // A copy of a running object does not share its run, its listener or its completion.
    STweenMove* m = make_mover();
    m->start_tween();
    quarter_frames(1);
    GameObject* twin = engine::instantiate(m->game_object());
    auto* tm = twin->get_component<STweenMove>();
    EXPECT_FALSE(tm->is_tweening());
    EXPECT_FALSE(tm->OnUpdate());
    EXPECT_FALSE(tm->on_complete());
    tm->stop_tween();
    EXPECT_TRUE(m->is_tweening());
}

}  // namespace
