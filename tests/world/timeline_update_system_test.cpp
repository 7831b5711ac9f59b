#include "world/timeline_update_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dental/consts.h"
#include "engine/core/log.h"
#include "framework/commands/scall_patterns.h"
#include "presentation/utils/cu.h"
#include "world/s.h"
#include "world/world_fixture.h"

using namespace Vesper::World;
using Vesper::GateLink;
using Vesper::STimeline;
using Vesper::STimelineRecord;
using Vesper::STimelineState;

namespace {

class TimelineTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runtime = live_runtime();
        for (const char* name : {"a", "b", "c", "d"})
            Vesper::SCallPatterns::register_handler(
                CU::hash(name), Vesper::SCallPatterns::VoidTMTimelineRecord([this, name](STimelineRecord r) {
                    ran.push_back(std::string(name) + "@" + std::to_string(r.time));
                }));
    }

    static STimelineRecord cmd(float time, const char* name) {
        STimelineRecord r;
        r.time = time;
        r.cmd_hash = CU::hash(name);
        return r;
    }
    static STimelineRecord control(float time, uint32_t hash, uint32_t target = 0, float f = 0.0f) {
        STimelineRecord r;
        r.time = time;
        r.cmd_hash = hash;
        r.hash = target;
        r.f = f;
        return r;
    }

    // Registers a timeline of `records` the way the level loader does: gates and labels included.
    std::shared_ptr<STimelineState> play(std::vector<STimelineRecord> records) {
        auto state = std::make_shared<STimelineState>();
        state->timeline = std::make_shared<STimeline>();
        state->timeline->records = std::move(records);
        TimelineUpdateSystem::add(state);
        for (int i = 0; i < state->record_count(); ++i) {
            const STimelineRecord& r = state->timeline->records[static_cast<std::size_t>(i)];
            if (r.gate()) TimelineUpdateSystem::add_gate(r.cmd_hash, GateLink{state, i});
            if (r.label()) TimelineUpdateSystem::add_label(r.hash, GateLink{state, i});
        }
        return state;
    }

    std::shared_ptr<RuntimeData> runtime;
    std::vector<std::string> ran;
};

TEST_F(TimelineTest, DueRecordsRunInOrderAndLaterOnesWait) {
    const auto state = play({cmd(0, "a"), cmd(0, "b"), cmd(1, "c")});
    TimelineUpdateSystem::update(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@0.000000", "b@0.000000"}));
    TimelineUpdateSystem::update(0.6f);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_FLOAT_EQ(state->time, 0.6f);
    TimelineUpdateSystem::update(0.6f);
    EXPECT_EQ(ran.back(), "c@1.000000");
    EXPECT_TRUE(state->finished());
    TimelineUpdateSystem::update(5.0f);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(TimelineTest, NextFrameRecordDefersTheRest) {
    play({control(0, Consts::NEXT_FRAME_HASH), cmd(0, "a")});
    TimelineUpdateSystem::update(0.0f);
    EXPECT_TRUE(ran.empty());
    TimelineUpdateSystem::update(0.0f);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(TimelineTest, ClosedGateHoldsTheClockUntilOpened) {
    STimelineRecord gate = cmd(2, "b");
    gate.set_gate(true);
    const auto state = play({cmd(0, "a"), gate, cmd(2, "c")});
    for (int i = 0; i < 8; ++i) TimelineUpdateSystem::update(0.5f);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_FLOAT_EQ(state->time, 1.5f);
    EXPECT_FALSE(TimelineUpdateSystem::is_gate_open(CU::hash("b")));

    TimelineUpdateSystem::open_unique_gate(CU::hash("b"));
    TimelineUpdateSystem::open_unique_gate(CU::hash("b"));  // opening twice changes nothing
    TimelineUpdateSystem::open_unique_gate(CU::hash("nope"));
    EXPECT_TRUE(TimelineUpdateSystem::is_gate_open(CU::hash("b")));
    TimelineUpdateSystem::update(0.5f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@0.000000", "b@2.000000", "c@2.000000"}));
}

TEST_F(TimelineTest, JumpBackReplaysAfterTheLabelButNotTheLabelItself) {
    STimelineRecord label = cmd(1, "a");
    label.set_label(true);
    label.hash = CU::hash("loop");
    const auto state = play({label, cmd(2, "b"), control(3, Consts::JUMP_HASH, CU::hash("loop")), cmd(4, "c")});
    TimelineUpdateSystem::update(1.0f);
    TimelineUpdateSystem::update(1.0f);
    TimelineUpdateSystem::update(1.0f);  // at 3 s the jump sets the clock back to 1 s
    EXPECT_FLOAT_EQ(state->time, 1.0f);
    TimelineUpdateSystem::update(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@1.000000", "b@2.000000", "b@2.000000"}));
}

TEST_F(TimelineTest, ALoopWithinOneFrameIsStoppedAtTheBudgetAndTheGameGoesOn) {
    // A label and a jump back to it at the same time: without a budget the first frame never ends.
    STimelineRecord label = cmd(0, "a");
    label.set_label(true);
    label.hash = CU::hash("again");
    runtime->level_id = 4242;
    const auto looping = play({label, control(0, Consts::JUMP_HASH, CU::hash("again")), cmd(0, "b")});
    const auto other = play({cmd(0, "c")});
    engine::log::Capture capture;
    TimelineUpdateSystem::update(0.0f);
    EXPECT_TRUE(looping->finished());
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "a@0.000000"), 1);  // the label record itself runs once
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "b@0.000000"), 0);
    EXPECT_EQ(ran.back(), "c@0.000000");  // the other timeline still ran its frame
    ASSERT_EQ(capture.errors(), 1);
    EXPECT_EQ(capture.lines()[0].text,
              "Timeline stopped in level 4242: 10000 records ran in one frame, looping "
              "through label " +
                  std::to_string(CU::hash("again")) + " (record 0)");
    TimelineUpdateSystem::update(1.0f);
    EXPECT_EQ(capture.errors(), 1);
}

TEST_F(TimelineTest, ControlRecordsThatDoNotJump) {
    // No label of that name, a zero probability, arg_hash 0: each falls through to the next record.
    S::arg_hash = 0;
    play({control(0, Consts::JUMP_HASH, CU::hash("missing")), control(0, Consts::IS_LIKELY_HASH, CU::hash("x"), 0.0f),
          control(0, Consts::JUMP_ARG_HASH), cmd(0, "a"), control(0, CU::hash("unregistered")), cmd(0, "b")});
    TimelineUpdateSystem::update(0.0f);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(TimelineTest, EventGateConsumesOneQueuedEventPerPass) {
    STimelineRecord wait = cmd(0, "a");
    wait.set_event_gate(true);
    wait.hash = 7;
    play({wait, wait, wait});
    TimelineUpdateSystem::register_event(7);
    TimelineUpdateSystem::register_event(7);
    TimelineUpdateSystem::update(0.1f);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(TimelineUpdateSystem::event_queue().empty());
    EXPECT_FALSE(TimelineUpdateSystem::pop_event(7));
}

TEST_F(TimelineTest, NothingRunsWhilePausedOrBeforeTheLevelStarts) {
    play({cmd(0, "a")});
    TimelineUpdateSystem::set_paused(true);
    TimelineUpdateSystem::update(0.1f);
    runtime->level_started = false;
    TimelineUpdateSystem::set_paused(false);
    TimelineUpdateSystem::update(0.1f);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(TimelineUpdateSystem::update_tick(), 0);
    runtime->level_started = true;
    TimelineUpdateSystem::update(0.1f);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(TimelineUpdateSystem::update_tick(), 1);
}

TEST_F(TimelineTest, EmptyTimelineNeverFinishesAndStatesAreAddedOnce) {
    const auto empty = play({});
    TimelineUpdateSystem::add(empty);
    TimelineUpdateSystem::update(1.0f);
    EXPECT_FALSE(empty->finished());
    EXPECT_EQ(TimelineUpdateSystem::array().count, 1);
}

TEST_F(TimelineTest, ClearDropsTimelinesAndGatesAndStaleLinksAreHarmless) {
    STimelineRecord gate = cmd(0, "a");
    gate.set_gate(true);
    play({gate});
    TimelineUpdateSystem::clear();
    EXPECT_EQ(TimelineUpdateSystem::array().count, 0);
    EXPECT_TRUE(TimelineUpdateSystem::gate_dict().empty());
    // A gate link whose timeline is gone is ignored.
    {
        auto gone = std::make_shared<STimelineState>();
        TimelineUpdateSystem::add_gate(1, GateLink{gone, 0});
    }
    TimelineUpdateSystem::open_unique_gate(1);
    EXPECT_FALSE(TimelineUpdateSystem::is_gate_open(1));
}

TEST_F(TimelineTest, AnActionThatClearsTheWorldStopsTheRun) {
    Vesper::SCallPatterns::register_handler(
        CU::hash("clear"),
        Vesper::SCallPatterns::VoidTMTimelineRecord([](STimelineRecord) { WorldSystem::clear_world(); }));
    play({cmd(0, "a"), control(0, CU::hash("clear")), cmd(0, "b")});
    TimelineUpdateSystem::update(0.0f);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(WorldSystem::runtime(), nullptr);
}

}  // namespace
