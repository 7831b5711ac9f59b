#include "world/timeline_actions.h"
#include "world/world_registration.h"

#include <gtest/gtest.h>

#include "dental/consts.h"
#include "dental/touch_controller.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/commands/scall_patterns.h"
#include "framework/commands/scmd.h"
#include "framework/ids/id_system.h"
#include "presentation/utils/cu.h"
#include "world/world_fixture.h"

using namespace Vesper::World;
using Vesper::STimelineRecord;

namespace {

class TimelineActionsTest : public testing_support::WorldTest {
protected:
    static STimelineRecord with(uint32_t object_id, uint32_t param_hash) {
        STimelineRecord r;
        r.object_id = object_id;
        r.param_hash = param_hash;
        return r;
    }
};

TEST_F(TimelineActionsTest, FlagActionsReadAMissingParameterDifferently) {
    engine::GameObject* door = engine::GameObject::create("Door");
    auto* record = door->add_component<Vesper::SSerializable>();
    record->id = 5;
    Vesper::IdSystem::add(*record);
    auto* touch = engine::GameObject::create("Touch")->add_component<TouchController>();

    TimelineActions::set_active(with(5, 0));  // anything but "true" hides
    EXPECT_FALSE(door->active_self());
    TimelineActions::set_active(with(5, Consts::TRUE_HASH));
    EXPECT_TRUE(door->active_self());
    TimelineActions::set_active(with(6, Consts::FALSE_HASH));  // unregistered: nothing
    TimelineActions::set_active(with(0, Consts::FALSE_HASH));
    EXPECT_TRUE(door->active_self());

    TimelineActions::disable_touches(with(0, 0));  // anything but "false" disables
    EXPECT_TRUE(touch->disabled());
    TimelineActions::disable_touches(with(0, Consts::FALSE_HASH));
    EXPECT_FALSE(touch->disabled());
}

TEST_F(TimelineActionsTest, ScaleTimeAtOnceOrOverRealTime) {
    STimelineRecord r;
    r.f = 0.0f;
    TimelineActions::scale_time(r);
    EXPECT_EQ(engine::clock().time_scale(), 0.0f);
    r.f = 1.0f;
    r.f1 = 1.0f;
    TimelineActions::scale_time(r);
    run_frames(30, 1.0f / 60.0f);
    EXPECT_GT(engine::clock().time_scale(), 0.3f);
    EXPECT_LT(engine::clock().time_scale(), 0.7f);
    run_frames(40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::clock().time_scale(), 1.0f);
}

TEST_F(TimelineActionsTest, PrintLogsTheTextOrTheNumber) {
    engine::log::Capture capture;
    STimelineRecord r;
    r.f = 2.5f;
    TimelineActions::print(r);
    r.s = "hello";
    TimelineActions::print(r);
    EXPECT_TRUE(capture.contains("2.5"));
    EXPECT_TRUE(capture.contains("hello"));
}

TEST_F(TimelineActionsTest, TheNamedCommandsAreRegistered) {
    WorldRegistration::register_with_framework();
    Vesper::SCallPatterns::initialize();
    const auto& table = Vesper::SCallPatterns::i_void_tm_timeline_record();
    for (const char* name : {"tween_camera", "scale_time", "disable_touches", "set_active", "show_menu",
                             "show_tutorial", "prepare_level", "start_game", "show_black_screen", "treat", "play_music",
                             "check_gdpr", "victory", "restart", "hide_ui", "print"})
        EXPECT_TRUE(table.contains(CU::hash(name))) << name;
    EXPECT_EQ(table.size(), 16u);

    // start_game through the dispatcher moves the state on.
    const auto runtime = live_runtime();
    STimelineRecord r;
    Vesper::SCmd::go(CU::hash("start_game"), r);
    EXPECT_EQ(runtime->state, GameState::Hallway);
}

}  // namespace
