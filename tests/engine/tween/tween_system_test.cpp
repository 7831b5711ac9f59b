#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/bounded.h"
#include "common/engine_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class TweenSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        log_lines.clear();
    }
    // Frames of a quarter second: exact in binary, so every sum below is exact.
    static void quarter_frames(int count) { run_frames(count, 0.25f); }
    std::function<void(float)> record(std::string tag) {
        return [this, tag](float v) { log_lines.push_back(tag + "=" + std::to_string(v).substr(0, 5)); };
    }
    std::function<void()> note(std::string tag) {
        return [this, tag] { log_lines.push_back(tag); };
    }
    std::vector<std::string> log_lines;
};

using Lines = std::vector<std::string>;

TEST_F(TweenSystemTest, ValueTweenEasesToItsEndAndCompletesAfterThePass) {
    TweenHandle a = tweens().value({}, 0.0f, 10.0f, 1.0f).set_ease(Ease::OutQuad).set_on_update(record("a"));
    a.set_on_start(note("a:start")).set_on_complete(note("a:done"));
    tweens().value({}, 0.0f, 1.0f, 2.0f).set_on_update(record("b"));
    EXPECT_GT(a.id(), 0);
    quarter_frames(3);
    EXPECT_EQ(log_lines, (Lines{"a:start", "a=4.375", "b=0.125", "a=7.500", "b=0.250", "a=9.375", "b=0.375"}));
    log_lines.clear();
    quarter_frames(1);
    // The completion runs after every update of the pass, including those of later tweens.
    EXPECT_EQ(log_lines, (Lines{"a=10.00", "b=0.500", "a:done"}));
    EXPECT_FALSE(a.is_running());
    EXPECT_FALSE(tweens().is_running(a.id()));
    EXPECT_EQ(tweens().running_count(), 1);
}

TEST_F(TweenSystemTest, VectorAndColourTweensInterpolateEveryComponentUnclamped) {
    Vec2 v2;
    Vec3 v3;
    Color c;
    tweens().value({}, Vec2{0, 10}, Vec2{4, 20}, 1.0f).set_on_update([&](Vec2 v) { v2 = v; });
    tweens().value({}, Vec3{1, 1, 1}, Vec3{3, 5, -1}, 1.0f).set_on_update([&](Vec3 v) { v3 = v; });
    tweens().value({}, Color::clear(), Color::white(), 1.0f).set_ease(Ease::OutBack).set_on_update([&](Color v) {
        c = v;
    });
    quarter_frames(2);
    EXPECT_EQ(v2, (Vec2{2, 15}));
    EXPECT_EQ(v3, (Vec3{2, 3, 0}));
    EXPECT_GT(c.r, 1.0f);  // the overshoot of back is not clipped
    EXPECT_FLOAT_EQ(c.r, c.a);
}

TEST_F(TweenSystemTest, DelayAndUnscaledTime) {
    engine::clock().set_time_scale(0.0f);
    float scaled = -1, real = -1;
    tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update([&](float v) { scaled = v; });
    TweenHandle r = tweens().value({}, 0.0f, 1.0f, 1.0f).set_delay(0.375f).set_ignore_time_scale();
    r.set_on_update([&](float v) { real = v; }).set_on_start(note("start"));
    quarter_frames(1);
    EXPECT_TRUE(log_lines.empty());
    EXPECT_EQ(real, -1.0f);
    quarter_frames(1);  // the delay ends 0.125 s into this frame; the rest counts
    EXPECT_EQ(log_lines, (Lines{"start"}));
    EXPECT_EQ(real, 0.125f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(r.delay(), 0.375f);
}

TEST_F(TweenSystemTest, LoopCounting) {
    struct Case {
        const char* name;
        LoopMode mode;
        int count;
        int frames_to_complete;  // quarter-second frames over half-second legs; 0: never
    };
    const Case cases[] = {
        {"once", LoopMode::Once, 1, 2},
        {"loop 1", LoopMode::Restart, 1, 2},
        {"loop 3", LoopMode::Restart, 3, 6},
        {"ping-pong 1", LoopMode::PingPong, 1, 4},
        {"ping-pong 2", LoopMode::PingPong, 2, 8},
        {"loop 0", LoopMode::Restart, 0, 0},
        {"loop -1", LoopMode::Restart, -1, 0},
        {"ping-pong 0", LoopMode::PingPong, 0, 0},
    };
    for (const Case& c : cases) {
        frame_loop().reset();
        int completions = 0;
        TweenHandle h = tweens().value({}, 0.0f, 1.0f, 0.5f).set_on_complete([&] { ++completions; });
        if (c.mode == LoopMode::Restart) h.set_loop_count(c.count);
        if (c.mode == LoopMode::PingPong) h.set_loop_ping_pong(c.count);
        int frames = 0;
        while (completions == 0 && frames < 200) {
            quarter_frames(1);
            ++frames;
        }
        EXPECT_EQ(c.frames_to_complete == 0 ? 200 : c.frames_to_complete, frames) << c.name;
        EXPECT_EQ(h.is_running(), c.frames_to_complete == 0) << c.name;
        quarter_frames(4);
        EXPECT_LE(completions, 1) << c.name;
    }
}

TEST_F(TweenSystemTest, RestartRunsFromTheStartAndPingPongComesBack) {
    std::vector<float> restart, ping_pong;
    tweens().value({}, 0.0f, 1.0f, 0.5f).set_loop_count(2).set_on_update([&](float v) { restart.push_back(v); });
    tweens().value({}, 0.0f, 1.0f, 0.5f).set_loop_ping_pong(1).set_on_update([&](float v) { ping_pong.push_back(v); });
    quarter_frames(5);
    EXPECT_EQ(restart, (std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(ping_pong, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
}

TEST_F(TweenSystemTest, OvershootOfALegCarriesIntoTheNext) {
    std::vector<float> values;
    int completions = 0;
    tweens()
        .value({}, 0.0f, 1.0f, 0.5f)
        .set_loop_count(3)
        .set_on_update([&](float v) { values.push_back(v); })
        .set_on_complete([&] { ++completions; });
    run_frames(8, 0.1875f);  // 1.5 s: exactly three legs, though no leg ends on a frame
    EXPECT_EQ(values, (std::vector<float>{0.375f, 0.75f, 0.125f, 0.5f, 0.875f, 0.25f, 0.625f, 1.0f}));
    EXPECT_EQ(completions, 1);

    // On real time one long frame may span several legs; an endless loop keeps exact time.
    float loop_value = -1;
    TweenHandle loop = tweens().update_loop({}).set_ignore_time_scale().set_on_update([&](float v) { loop_value = v; });
    run_frames(1, 2.25f);
    EXPECT_EQ(loop_value, 0.25f);
    run_frames(1001, 0.375f);  // 375.375 s more
    EXPECT_EQ(loop_value, 0.625f);
    EXPECT_TRUE(loop.is_running());
}

TEST_F(TweenSystemTest, StaleIdsAndHandlesReachNothing) {
    TweenHandle a = tweens().value({}, 0.0f, 1.0f, 0.25f).set_on_complete(note("a"));
    quarter_frames(2);  // a completes, and its storage is free again
    TweenHandle b = tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_complete(note("b"));
    EXPECT_GT(b.id(), a.id());
    a.set_on_complete(note("stale")).set_duration(100.0f);
    a.cancel();
    a.jump_to_end();
    tweens().cancel(a.id());
    tweens().cancel(TweenHandle::NO_ID);
    tweens().cancel(0);
    tweens().cancel(b.id() + 1000);
    EXPECT_TRUE(b.is_running());
    EXPECT_EQ(b.duration(), 1.0f);
    quarter_frames(4);
    EXPECT_EQ(log_lines, (Lines{"a", "b"}));
}

TEST_F(TweenSystemTest, ATweenWhoseObjectIsDestroyedEndsSilently) {
    GameObject* doomed = GameObject::create("doomed");
    GameObject* other = GameObject::create("other");
    // The first tween destroys the object halfway through the second frame's pass.
    tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update([&](float v) {
        if (v == 0.5f) destroy(doomed);
    });
    TweenHandle bound = tweens().value(doomed, 0.0f, 1.0f, 0.5f).set_on_update(record("bound"));
    bound.set_on_complete(note("bound:done"));
    tweens().delayed_call(doomed, 0.25f, note("call"));
    tweens().value(other, 0.0f, 1.0f, 1.0f).set_on_update(record("other"));
    quarter_frames(1);
    EXPECT_TRUE(tweens().is_tweening(doomed));
    log_lines.clear();
    quarter_frames(3);
    EXPECT_EQ(log_lines, (Lines{"other=0.500", "other=0.750", "other=1.000"}));
    EXPECT_FALSE(bound.is_running());
}

TEST_F(TweenSystemTest, CallbacksMayStartAndCancelTweensDuringThePass) {
    TweenHandle later;
    TweenHandle started;
    TweenHandle first = tweens().value({}, 0.0f, 1.0f, 0.5f).set_on_update([&](float v) {
        log_lines.push_back("first");
        if (v == 1.0f) {
            later.cancel();  // not yet updated in this pass: gets no update
            started = tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update(record("started"));
        }
    });
    first.set_on_complete([&] {
        log_lines.push_back("first:done");
        tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update(record("from-completion"));
    });
    later = tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_update(record("later"));
    later.set_on_complete(note("later:done"));
    TweenHandle self = tweens().value({}, 0.0f, 1.0f, 1.0f).set_on_complete(note("self:done"));
    self.set_on_update([&](float) { self.cancel(); });

    quarter_frames(2);
    EXPECT_EQ(log_lines, (Lines{"first", "later=0.250", "first", "first:done"}));
    log_lines.clear();
    quarter_frames(1);  // tweens made during the last pass and its completions start now
    EXPECT_EQ(log_lines, (Lines{"started=0.250", "from-completion=0.250"}));
    EXPECT_FALSE(self.is_running());
    EXPECT_EQ(tweens().running_count(), 2);
}

TEST_F(TweenSystemTest, CancellingByObjectOrAll) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    tweens().value(a, 0.0f, 1.0f, 1.0f).set_on_complete(note("a1"));
    tweens().delayed_call(a, 1.0f, note("a2"));
    TweenHandle kept = tweens().value(b, 0.0f, 1.0f, 1.0f).set_on_complete(note("b"));
    tweens().cancel(a, true);  // with completions, as a forced finish
    EXPECT_EQ(log_lines, (Lines{"a1", "a2"}));
    EXPECT_FALSE(tweens().is_tweening(a));
    EXPECT_TRUE(kept.is_running());
    tweens().value(a, 0.0f, 1.0f, 1.0f).set_on_complete(note("a3"));
    tweens().cancel(a);
    tweens().cancel_all();
    EXPECT_EQ(tweens().running_count(), 0);
    TweenHandle after_reset = tweens().value(b, 0.0f, 1.0f, 1.0f);
    frame_loop().reset();
    EXPECT_FALSE(after_reset.is_running());
    quarter_frames(8);
    EXPECT_EQ(log_lines, (Lines{"a1", "a2"}));
}

TEST_F(TweenSystemTest, ChangingTheDurationKeepsTheFractionDone) {
    float value = 0;
    int completions = 0;
    TweenHandle h = tweens().value({}, 0.0f, 1.0f, 2.0f).set_on_update([&](float v) { value = v; });
    h.set_on_complete([&] { ++completions; });
    quarter_frames(4);
    EXPECT_EQ(value, 0.5f);
    h.set_duration(1.0f);
    EXPECT_EQ(h.elapsed(), 0.5f);
    quarter_frames(1);
    EXPECT_EQ(value, 0.75f);
    quarter_frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, JumpToEnd) {
    struct Case {
        const char* name;
        LoopMode mode;
        bool call_on_complete;
        float final_value;
    };
    const Case cases[] = {
        {"once", LoopMode::Once, true, 8.0f},
        {"endless loop", LoopMode::Restart, true, 8.0f},
        {"ping-pong back at its start", LoopMode::PingPong, true, 2.0f},
        {"without completion", LoopMode::Once, false, 8.0f},
    };
    for (const Case& c : cases) {
        float value = 0;
        int starts = 0, completions = 0;
        TweenHandle h = tweens().value({}, 2.0f, 8.0f, 1.0f).set_delay(0.5f).set_ease(Ease::InQuad);
        h.set_on_update([&](float v) { value = v; }).set_on_start([&] { ++starts; });
        h.set_on_complete([&] { ++completions; });
        if (c.mode == LoopMode::Restart) h.set_loop_count(0);
        if (c.mode == LoopMode::PingPong) h.set_loop_ping_pong(3);
        h.jump_to_end(c.call_on_complete);  // still in its delay: it starts and ends at once
        EXPECT_EQ(value, c.final_value) << c.name;
        EXPECT_EQ(starts, 1) << c.name;
        EXPECT_EQ(completions, c.call_on_complete ? 1 : 0) << c.name;
        EXPECT_FALSE(h.is_running()) << c.name;
        quarter_frames(1);
        EXPECT_EQ(completions, c.call_on_complete ? 1 : 0) << c.name;
    }
}

TEST_F(TweenSystemTest, CustomCurveDrivesTheValue) {
    std::vector<float> values;
    tweens()
        .value({}, 0.0f, 10.0f, 1.0f)
        .set_curve(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}))
        .set_on_update([&](float v) { values.push_back(v); });
    quarter_frames(4);
    EXPECT_EQ(values, (std::vector<float>{5.0f, 10.0f, 5.0f, 0.0f}));
}

TEST_F(TweenSystemTest, IdsArePositiveAndIncreasing) {
    int32_t last = 0;
    for (int i = 0; i < 50; ++i) {
        TweenHandle h = i % 2 ? tweens().delayed_call({}, 0.0f, [] {}) : tweens().value({}, 0.0f, 1.0f, 0.0f);
        EXPECT_GT(h.id(), last);
        last = h.id();
        if (i % 10 == 0) quarter_frames(1);
    }
    EXPECT_EQ(tweens().find(last).id(), last);
    EXPECT_TRUE(tweens().find(last + 1).empty());
}

TEST_F(TweenSystemTest, NonFiniteTimesAreRefusedWithOneLineAndTheOldValueKept) {
    for (const float bad :
         {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        frame_loop().reset();
        log::Capture capture;
        float value = -1.0f;
        int completions = 0;
        TweenHandle h = tweens().value({}, 0.0f, 1.0f, 0.5f).set_delay(0.25f);
        h.set_on_update([&](float v) { value = v; }).set_on_complete([&] { ++completions; });
        h.set_delay(bad).set_duration(bad);
        engine::clock().set_time_scale(bad);
        EXPECT_EQ(h.delay(), 0.25f) << bad;
        EXPECT_EQ(h.duration(), 0.5f) << bad;
        EXPECT_EQ(engine::clock().time_scale(), 1.0f) << bad;
        bool made_done = false;
        tweens().delayed_call({}, bad, [&] { made_done = true; });  // taken as no wait at all
        EXPECT_EQ(capture.errors(), 4) << bad;
        quarter_frames(1);
        EXPECT_TRUE(made_done) << bad;
        quarter_frames(2);
        EXPECT_EQ(value, 1.0f) << bad;
        EXPECT_EQ(completions, 1) << bad;
    }
}

TEST_F(TweenSystemTest, TheLegsOneTweenRunsInAFrameAreBounded) {
    // Legs far shorter than a frame, and a frame of endless real time, must not hang the frame.
    float tiny = -1.0f, endless = -1.0f;
    tweens().update_loop({}).set_duration(1e-20f).set_on_update([&](float v) { tiny = v; });
    tweens().update_loop({}).set_ignore_time_scale().set_on_update([&](float v) { endless = v; });
    testing_support::run_bounded([] {
        run_frames(1, 0.25f);
        run_frames(1, std::numeric_limits<float>::infinity());
        run_frames(1, 0.25f);
    });
    for (const float v : {tiny, endless}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(endless, 0.25f) << "the endless frame's time beyond the bound is dropped";

    // A finite loop with more legs than one frame may run carries on over the next frames.
    int completions = 0;
    tweens().value({}, 0.0f, 1.0f, 0.001f).set_loop_count(2500).set_ignore_time_scale().set_on_complete([&] {
        ++completions;
    });
    run_frames(2, 5.0f);
    EXPECT_EQ(completions, 0);
    run_frames(1, 5.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
