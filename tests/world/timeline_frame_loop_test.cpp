// Which timelines loop for ever within one frame: the level check's view of the record budget.
#include "world/timeline_frame_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "dental/consts.h"
#include "presentation/utils/cu.h"

using Vesper::STimelineRecord;
using Vesper::World::find_frame_loop;

namespace {

STimelineRecord at(float time, const char* action = "print") {
    STimelineRecord r;
    r.time = time;
    r.cmd_hash = CU::hash(action);
    return r;
}
STimelineRecord label(float time, const char* name) {
    STimelineRecord r = at(time);
    r.set_label(true);
    r.hash = CU::hash(name);
    return r;
}
STimelineRecord jump(float time, const char* name, uint32_t kind = Consts::JUMP_HASH, float f = 0.0f) {
    STimelineRecord r;
    r.time = time;
    r.cmd_hash = kind;
    r.hash = CU::hash(name);
    r.f = f;
    return r;
}
STimelineRecord flagged(STimelineRecord r, int bit) {
    r.flags |= 1 << bit;
    return r;
}

TEST(TimelineFrameLoopTest, FindsExactlyTheJumpsThatComeRoundInTheSameFrame) {
    struct Case {
        const char* name;
        std::vector<STimelineRecord> records;
        int jump;  // -1: no loop
        int label;
    };
    const std::vector<Case> cases{
        {"label and jump at the same time", {at(0), label(1, "l"), at(1), jump(1, "l"), at(2)}, 3, 1},
        {"a record after the label is due later", {label(1, "l"), at(1.5f), jump(2, "l")}, -1, 0},
        {"records out of time order still due by the label's time", {label(2, "l"), at(1), jump(0, "l")}, 2, 0},
        {"a next-frame record in between", {label(0, "l"), at(0, "next_frame"), jump(0, "l")}, -1, 0},
        {"an event gate in between", {label(0, "l"), flagged(at(0), STimelineRecord::EVENT_GATE), jump(0, "l")}, -1, 0},
        {"a gate in between, once opened", {label(0, "l"), flagged(at(0), STimelineRecord::GATE), jump(0, "l")}, 2, 0},
        {"forward jump", {jump(0, "l"), at(0), label(0, "l")}, -1, 0},
        {"jump to a missing label", {label(0, "l"), jump(0, "other")}, -1, 0},
        {"a random jump that may not jump", {label(0, "l"), jump(0, "l", Consts::IS_LIKELY_HASH, 0.5f)}, -1, 0},
        {"a random jump that always jumps", {label(0, "l"), jump(0, "l", Consts::IS_LIKELY_HASH, 1.0f)}, 1, 0},
        {"two jumps handing the frame to each other",
         {label(0, "a"), jump(0, "b"), at(5), label(0, "b"), jump(0, "a")},
         1,
         3},
        {"the later of two labels of one name counts",
         {label(0, "l"), at(0), label(3, "l"), at(4), jump(4, "l")},
         -1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loop = find_frame_loop(c.records);
        ASSERT_EQ(loop.has_value(), c.jump >= 0);
        if (!loop) continue;
        EXPECT_EQ(loop->jump_index, c.jump);
        EXPECT_EQ(loop->label_index, c.label);
    }
}

}  // namespace
