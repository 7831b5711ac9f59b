// The pointing finger: it slides from the asked tool to where that tool must go, twice, then hides;
// picking the tool hides it; after a pause without touches it comes back, sooner and more often in the
// first three launches, never once the treatment is complete.
#include "dental/tool_tutorial.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dental/auto_lock_behaviour.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/gum_surgery.h"
#include "dental/patient.h"
#include "dental/surgery_touch_fixture.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/core/clock.h"
#include "world/player_data.h"
#include "world/world_system.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Vesper::World::GameState;

void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The finger lies on the way from `from` to `to`, about half-way (within a frame's travel).
void expect_half_way(Vec3 finger, Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    const float length_squared = Vec3::dot(way, way);
    ASSERT_GT(length_squared, 0.0f);
    const float fraction = Vec3::dot(finger - from, way) / length_squared;
    EXPECT_NEAR(fraction, 0.5f, 0.05f);
    expect_near(finger, from + way * fraction);
}

class ToolTutorialTest : public dental_test::SurgeryTouch {
protected:
    void SetUp() override {
        SurgeryTouch::SetUp();
        GameObject* object = GameObject::create("ToolTutorial");
        tutorial = object->add_component<ToolTutorial>();
        GameObject* finger = GameObject::create("TutorialFinger", &object->transform());
        finger->set_active(false);
        tutorial->tutorial_finger = &finger->transform();
        treatment->tool_tutorial = tutorial;
        set_session(1);
    }

    static void set_session(int32_t number) { Vesper::World::WorldSystem::get_player_data()->session_number = number; }
    static void run_seconds(float seconds) {
        const double end = engine::clock().time() + seconds - 1e-6;
        while (engine::clock().time() < end) run_frames(1);
    }
    bool finger_shown() const { return tutorial->tutorial_finger->game_object().active_self(); }
    Vec3 finger_at() const { return tutorial->tutorial_finger->position(); }
    int shown(const std::string& tool) const {
        const auto it = tutorial->shown_counts().find(tool);
        return it == tutorial->shown_counts().end() ? 0 : it->second;
    }

    ToolTutorial* tutorial = nullptr;
};

TEST_F(ToolTutorialTest, TheFingerSlidesFromTheAskedToolToWhereItMustGo) {
    DentalTool* forceps = add_tool("Forceps", DentalToolType::Forceps, {-9.0f, -4.0f, 0.0f});
    // The close-up's spots where each gum-surgery tool works, in its normal variant.
    auto* gum = GameObject::create("GumSurgery")->add_component<GumSurgery>();
    treatment->gum_surgery = gum;
    const auto spot = [&](const char* name, Vec3 at) {
        GameObject* object = GameObject::create(name, &gum->transform());
        object->transform().set_position(at);
        return object;
    };
    gum->syringe_spot = spot("SyringeSpot", {1.0f, 3.0f, 0.0f});
    gum->scalpel_gizmo = spot("ScalpelGizmo", {2.0f, 3.5f, 0.0f});
    gum->pus_pivot = &spot("PusPivot", {-2.0f, 3.2f, 0.0f})->transform();
    DentalTool* syringe = add_tool("Syringe", DentalToolType::Syringe, {-12.0f, -4.0f, 0.0f});
    DentalTool* scalpel = add_tool("Scalpel", DentalToolType::Scalpel, {-10.0f, -5.0f, 0.0f});
    DentalTool* cottonwool = add_tool("Cottonwool", DentalToolType::Cottonwool, {-11.0f, -6.0f, 0.0f});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<Vec3()> target;
    };
    DentalTool* sucker = add_tool("Sucker", DentalToolType::Sucker, {-8.0f, -4.0f, 0.0f});
    // The patient's parts apart from its own position (the seat): chest, mouth and two bits of food, the
    // first already on the plate.
    patient->napkin_placement->transform().set_position({0.0f, 0.6f, 0.0f});
    patient->teeth_object->transform().set_position({0.2f, 2.6f, 0.0f});
    patient->garbage_object->set_active(true);
    for (const Vec3 at : {Vec3{-0.4f, 2.4f, 0.0f}, Vec3{0.7f, 2.5f, 0.0f}}) {
        GameObject* item = GameObject::create("Garbage", &patient->garbage_object->transform());
        item->transform().set_position(at);
        patient->garbage.emplace_back(&item->transform());
    }
    patient->garbage[0]->set_parent(&plate->transform(), true);
    const std::vector<Case> cases{
        {"the napkin: the chest", [&] { ask_for(napkin); },
         [&] { return patient->napkin_placement->transform().position(); }},
        {"the sucker: the mouth", [&] { ask_for(sucker); },
         [&] { return patient->teeth_object->transform().position(); }},
        {"the tweezers: the next bit of food still in the mouth", [&] { ask_for(tweezers); },
         [&] { return patient->garbage[1]->position(); }},
        {"the tweezers holding food: the garbage plate", [&] { tweezers->target_found = true; },
         [&] { return plate->transform().position(); }},
        {"a tooth tool: the entry's first tooth",
         [&] {
             ask_for(rinse);
             treatment->next_tool_teeth = {teeth[2], teeth[0]};
         },
         [&] { return teeth[2]->transform().position(); }},
        {"an empty spoon: the bowl",
         [&] {
             ask_for(spoon);
             spoon->activated = false;
             treatment->next_tool_teeth = {teeth[1]};
         },
         [&] { return bowl->transform().position(); }},
        {"a loaded spoon: the tooth", [&] { spoon->activated = true; },
         [&] { return teeth[1]->transform().position(); }},
        {"forceps before they hold a tooth: the tooth",
         [&] {
             ask_for(forceps);
             treatment->next_tool_teeth = {teeth[3]};
         },
         [&] { return teeth[3]->transform().position(); }},
        {"forceps holding a tooth: the garbage plate",
         [&] { forceps->applied_to_garbage = forceps->target_found = true; },
         [&] { return plate->transform().position(); }},
        {"the syringe: its spot", [&] { ask_for(syringe); }, [&] { return gum->syringe_spot->transform().position(); }},
        {"the scalpel: the marker of the cut", [&] { ask_for(scalpel); },
         [&] { return gum->scalpel_gizmo->transform().position(); }},
        {"the cotton wool: the pus", [&] { ask_for(cottonwool); }, [&] { return gum->pus_pivot->position(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const Vec3 start = treatment->next_tool->transform().position();
        tutorial->show(true);
        EXPECT_TRUE(finger_shown());
        expect_near(finger_at(), start);
        run_seconds(ToolTutorial::MOVE_SECONDS * 0.5f);
        expect_half_way(finger_at(), start, c.target());
    }
}

TEST_F(ToolTutorialTest, TheSlidePlaysTwiceFromTheToolThenTheFingerHides) {
    ask_for(napkin);
    const Vec3 start = napkin->transform().position();
    tutorial->show(true);
    EXPECT_EQ(tutorial->last_show_time, static_cast<float>(engine::clock().time()));
    run_seconds(ToolTutorial::MOVE_SECONDS * 1.5f);  // half-way through the second slide, which began at the tool
    expect_half_way(finger_at(), start, patient->napkin_placement->transform().position());
    EXPECT_TRUE(tutorial->pointing());
    run_seconds(ToolTutorial::MOVE_SECONDS * 0.5f + 0.05f);
    EXPECT_FALSE(finger_shown());
    EXPECT_FALSE(tutorial->pointing());

    // A new showing restarts the slide at the tool; show(false) hides it and stops the slide.
    tutorial->show(true);
    run_seconds(1.0f);
    tutorial->show(true);
    expect_near(finger_at(), start);
    tutorial->show(false);
    EXPECT_FALSE(finger_shown());
    EXPECT_FALSE(tutorial->pointing());
    run_seconds(0.5f);
    expect_near(finger_at(), start);
    EXPECT_EQ(shown("Napkin"), 3);
}

TEST_F(ToolTutorialTest, PickingTheToolHidesTheFingerAndNothingShowsWhileItIsHeldOrNoToolIsAsked) {
    ask_for(rinse);
    tutorial->show(true);
    press(rinse->transform().position());
    ASSERT_EQ(touch->drag_tool.get(), rinse);
    EXPECT_FALSE(finger_shown());
    EXPECT_FALSE(tutorial->pointing());

    const float shown_at = tutorial->last_show_time;
    tutorial->show(true);  // the asked tool is in hand
    EXPECT_FALSE(finger_shown());
    release(rinse->transform().position());
    run_seconds(0.3f);

    // Between two groups the treatment still names its last tool, but no entry asks for one.
    treatment->procedure.tool_sequence.push_back({"next", {}});
    treatment->tool_index = 1;
    tutorial->show(true);
    EXPECT_FALSE(finger_shown());
    EXPECT_EQ(tutorial->last_show_time, shown_at);
    EXPECT_EQ(shown("Rinse"), 1);
}

TEST_F(ToolTutorialTest, APauseWithoutTouchesBringsTheFingerBackSoonerAndMoreOftenEarlyOn) {
    GameObject::create("AutoLock")->add_component<AutoLockBehaviour>();
    ask_for(rinse);
    struct Case {
        int32_t session;
        float idle_seconds;
        float repeat_seconds;
    };
    for (const Case& c : {Case{1, 2.9f, 6.0f}, Case{3, 2.9f, 6.0f}, Case{4, 5.0f, 10.0f}, Case{9, 5.0f, 10.0f}}) {
        SCOPED_TRACE("session " + std::to_string(c.session));
        set_session(c.session);
        tutorial->last_show_time = -std::numeric_limits<float>::infinity();
        AutoLockBehaviour::i()->reset_auto_lock();
        const int before = shown("Rinse");
        run_seconds(c.idle_seconds - 0.1f);
        EXPECT_EQ(shown("Rinse"), before);
        run_seconds(0.2f);
        EXPECT_EQ(shown("Rinse"), before + 1);
        run_seconds(c.repeat_seconds - 0.3f);
        EXPECT_EQ(shown("Rinse"), before + 1);
        run_seconds(0.3f);
        EXPECT_EQ(shown("Rinse"), before + 2);
    }
}

TEST_F(ToolTutorialTest, ATouchACompleteTreatmentOrAToolOnItsWayBackKeepTheFingerAway) {
    GameObject::create("AutoLock")->add_component<AutoLockBehaviour>();
    ask_for(rinse);
    const Vec3 empty_spot{-8.0f, 4.0f, 0.0f};
    press(empty_spot);  // a finger held on nothing
    run_seconds(4.0f);
    EXPECT_EQ(shown("Rinse"), 0);
    release(empty_spot);

    set_state(GameState::TreatmentDropTool);
    run_seconds(4.0f);
    EXPECT_EQ(shown("Rinse"), 0);

    set_state(GameState::TreatmentPickTool);
    treatment->is_treatment_complete = true;
    run_seconds(4.0f);
    EXPECT_EQ(shown("Rinse"), 0);

    treatment->is_treatment_complete = false;
    run_frames(1);
    EXPECT_EQ(shown("Rinse"), 1);
}

}  // namespace
