#include "framework/timeline/stimeline_record.h"

#include <gtest/gtest.h>

#include "engine/core/record.h"

using Vesper::STimelineEventType;
using Vesper::STimelineRecord;

namespace {

TEST(STimelineRecord, JsonKeysInDeclarationOrder) {
    STimelineRecord r;
    r.time = 1.5f;
    r.cmd_hash = 4000000000u;
    r.s = "hi";
    r.flags = 2;
    r.event_type = STimelineEventType::ActionEvent;
    EXPECT_EQ(engine::record_to_json(r, false),
              R"({"time":1.5,"cmd_hash":4000000000,"object_id":0,"hash":0,"s":"hi","f":0.0,"f1":0.0,"f2":0.0,)"
              R"("i":0,"param_hash":0,"flags":2,"event_type":1})");
    STimelineRecord read;
    ASSERT_TRUE(engine::record_from_json(R"({"cmd_hash":7,"event_type":3,"flags":5})", read));
    EXPECT_EQ(read.cmd_hash, 7u);
    EXPECT_EQ(read.event_type, STimelineEventType::ObjectActionEvent);
    EXPECT_TRUE(read.gate());
    EXPECT_FALSE(read.label());
    EXPECT_TRUE(read.event_gate());
}

TEST(STimelineRecord, FlagPropertiesTouchOnlyTheirBit) {
    STimelineRecord r;
    r.flags = 8;
    r.set_label(true);
    EXPECT_EQ(r.flags, 8 | 2);
    r.set_gate(true);
    r.set_label(false);
    EXPECT_EQ(r.flags, 8 | 1);
    r.set_event_gate(true);
    EXPECT_TRUE(r.event_gate());
    EXPECT_EQ(r.flags, 8 | 4 | 1);
}

}  // namespace
