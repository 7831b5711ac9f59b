// Accepting the consent dialog: the consent is stored in the record and the key-value store, the dialog
// goes away, and the start timeline waiting at the "gdpr" gate goes on in the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/prefs/prefs.h"
#include "framework/commands/scall_patterns.h"
#include "framework/timeline/stimeline.h"
#include "presentation/utils/cu.h"
#include "ui/play_window_fixture.h"
#include "ui/ui_handlers.h"
#include "world/player_prefs.h"
#include "world/player_prefs_system.h"
#include "world/timeline_update_system.h"

using namespace Vesper::World;
using Vesper::GateLink;
using Vesper::STimeline;
using Vesper::STimelineRecord;
using Vesper::STimelineState;

namespace {

class GdprAcceptTest : public testing_support::PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        auto runtime = make_runtime();
        runtime->level_started = true;
        Vesper::SCallPatterns::register_handler(CU::hash("after_consent"), Vesper::SCallPatterns::VoidTMTimelineRecord(
                                                                               [this](STimelineRecord) { ++went_on; }));
        handlers = engine::GameObject::create("UIHandlers")->add_component<UIHandlers>();
        window->gdpr->set_active(true);
    }

    // A start timeline that waits at the gate "gdpr", then runs "after_consent".
    std::shared_ptr<STimelineState> start_timeline() {
        STimelineRecord gate;
        gate.cmd_hash = CU::hash("gdpr");
        gate.set_gate(true);
        STimelineRecord after;
        after.cmd_hash = CU::hash("after_consent");
        auto state = std::make_shared<STimelineState>();
        state->timeline = std::make_shared<STimeline>();
        state->timeline->records = {gate, after};
        TimelineUpdateSystem::add(state);
        TimelineUpdateSystem::add_gate(gate.cmd_hash, GateLink{state, 0});
        return state;
    }

    UIHandlers* handlers = nullptr;
    int went_on = 0;
};

TEST_F(GdprAcceptTest, AcceptStoresTheConsentHidesTheDialogAndOpensTheGate) {
    const auto timeline = start_timeline();
    for (int i = 0; i < 30; ++i) TimelineUpdateSystem::update(1.0f / 60.0f);
    EXPECT_EQ(went_on, 0);

    handlers->gdpr_accept_tapped();
    EXPECT_FALSE(window->gdpr->active_self());
    EXPECT_TRUE(PlayerPrefsSystem::get_prefs()->gdpr_accepted());
    EXPECT_EQ(engine::prefs().get_int("GDPRAccepted"), 1);
    Vesper::SDB check;
    check.connect("game_world_state", true, false);
    EXPECT_TRUE(check.deserialize<PlayerPrefs>("state", PlayerPrefs::ID).gdpr_accepted_v);

    TimelineUpdateSystem::update(1.0f / 60.0f);
    EXPECT_EQ(went_on, 1);

    // A second accept changes nothing.
    handlers->gdpr_accept_tapped();
    TimelineUpdateSystem::update(1.0f / 60.0f);
    EXPECT_EQ(went_on, 1);
    EXPECT_TRUE(TimelineUpdateSystem::is_gate_open(CU::hash("gdpr")));
}

}  // namespace
