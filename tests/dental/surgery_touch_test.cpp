// The surgery under a finger: the asked tool is picked and follows the fingers, acts on what lies under
// its working point (teeth in reach, the bowl, garbage and the plate, the patient), turns with the
// finger's place on the screen, and goes back to the tray when let go, unless it was applied at drop.
#include <gtest/gtest.h>

#include <cmath>

#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/patient.h"
#include "dental/surgery_touch_fixture.h"
#include "dental/tooth.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "engine/camera/camera.h"
#include "engine/input/fingers.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "presentation/tween/stween_rotate_euler.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Vesper::World::GameState;

class SurgeryTouchTest : public dental_test::SurgeryTouch {};

void expect_near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SurgeryTouchTest, OnlyTheAskedToolIsPickedAndAnotherOneShakes) {
    auto* shake = brush->game_object().add_component<STweenRotateEuler>();
    shake->end_rotation = {0.0f, 0.0f, 10.0f};
    shake->tween_time = 0.5f;
    brush->wrong_tool_feedback_tween = shake;
    ask_for(rinse);

    press(brush->transform().position());
    EXPECT_TRUE(shake->is_tweening());
    EXPECT_FALSE(touch->drag_tool);
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    release(brush->transform().position());

    press({-8.0f, 4.0f, 0.0f});  // nothing there
    EXPECT_FALSE(touch->drag_tool);
    release({-8.0f, 4.0f, 0.0f});

    // Between two groups the treatment still names the last tool, but nothing is asked for.
    const Vec3 rinse_at = rinse->transform().position();
    treatment->procedure.tool_sequence.push_back({"next", {}});
    treatment->tool_index = 1;
    press(rinse_at);
    EXPECT_FALSE(touch->drag_tool);
    release(rinse_at);

    treatment->tool_index = 0;
    press(rinse_at);
    EXPECT_EQ(touch->drag_tool.get(), rinse);
    expect_near(touch->drag_tool_pick_position, rinse_at);
    EXPECT_EQ(state(), GameState::TreatmentApplyTool);
}

TEST_F(SurgeryTouchTest, EveryFingerEventMovesTheToolByTheFingersAverage) {
    touch->drag_sensitivity = 0.1f;
    ask_for(rinse);
    const Vec3 start = rinse->transform().position();
    struct Case {
        int fingers;
        float moves[2];
        float expected_x;
    };
    // One finger moving 2 units: 0.2. Two fingers moving 2 and 4: two events of the average 3, so 0.6.
    for (const Case& c : {Case{1, {2.0f, 0.0f}, 0.2f}, Case{2, {2.0f, 4.0f}, 0.6f}}) {
        SCOPED_TRACE(c.fingers);
        rinse->transform().set_position(start);
        set_state(GameState::TreatmentPickTool);
        const Vec3 second_at{-8.0f, 4.0f, 0.0f};
        press(start);
        if (c.fingers == 2) press(second_at, 2);
        engine::fingers().move(1, pixel_of(start + Vec3{c.moves[0], 0.0f, 0.0f}));
        if (c.fingers == 2) engine::fingers().move(2, pixel_of(second_at + Vec3{c.moves[1], 0.0f, 0.0f}));
        run_frames(1);
        EXPECT_NEAR(rinse->transform().position().x - start.x, c.expected_x, 1e-3f);
        EXPECT_NEAR(rinse->transform().position().y, start.y, 1e-3f);
        if (c.fingers == 2) release(second_at + Vec3{c.moves[1], 0.0f, 0.0f}, 2);
        release(start + Vec3{c.moves[0], 0.0f, 0.0f});
        run_frames(20);
    }
}

TEST_F(SurgeryTouchTest, CircleToolTreatsEveryToothInReachUntilAHitThatIsNoTooth) {
    for (Tooth* tooth : teeth) tooth->should_be_rinsed = true;
    ask_for(rinse);
    hold_working_point_at(rinse, {0.0f, 2.0f, 0.0f});
    run_frames(10);
    EXPECT_EQ(teeth[0]->rinse_progress, 0.0f);
    EXPECT_GT(teeth[1]->rinse_progress, 0.0f);
    EXPECT_GT(teeth[2]->rinse_progress, 0.0f);
    EXPECT_EQ(teeth[3]->rinse_progress, 0.0f);
    release(working_point(rinse));
    run_frames(20);

    // Nearest first: the second tooth, then the gum, then the third tooth, which is not reached.
    for (Tooth* tooth : teeth) tooth->rinse_progress = 0.0f;
    add_gum({0.0f, 2.5f, 0.0f}, {0.4f, 0.2f});
    hold_working_point_at(rinse, {-0.3f, 2.0f, 0.0f});
    run_frames(10);
    EXPECT_GT(teeth[1]->rinse_progress, 0.0f);
    EXPECT_EQ(teeth[2]->rinse_progress, 0.0f);
}

TEST_F(SurgeryTouchTest, AToolsEffectShowsWhileItActsOnAToothAndGoesAQuarterSecondAfter) {
    teeth[1]->should_be_rinsed = true;
    // A tool that works on the teeth in a circle, and one that works on the tooth at its tip.
    for (DentalTool* tool : {rinse, brush}) {
        SCOPED_TRACE(tool->game_object().name());
        engine::GameObject* effect = engine::GameObject::create("ApplyEffect", &tool->transform());
        effect->set_active(false);
        tool->effect_on_apply = effect;
        ask_for(tool);
        hold_working_point_at(tool, {-0.5f, 3.5f, 0.0f});  // above the teeth: nothing to act on
        run_frames(5);
        EXPECT_FALSE(effect->active_self());
        move(tool->transform().position() + Vec3{0.0f, -1.5f, 0.0f});  // onto the second tooth
        run_frames(2);
        EXPECT_TRUE(effect->active_self());
        move(tool->transform().position() + Vec3{0.0f, 1.5f, 0.0f});  // off the tooth again
        run_frames(12);                                               // 0.2 s
        EXPECT_TRUE(effect->active_self());
        run_frames(4);
        EXPECT_FALSE(effect->active_self());
        // Let go over the tooth: the effect goes with the drop.
        move(tool->transform().position() + Vec3{0.0f, -1.5f, 0.0f});
        run_frames(2);
        EXPECT_TRUE(effect->active_self());
        release(working_point(tool));
        run_frames(1);
        EXPECT_FALSE(effect->active_self());
        run_frames(20);  // back in the tray
    }
}

TEST_F(SurgeryTouchTest, EmptySpoonFillsNothingUntilTheBowlRefillsIt) {
    Tooth* tooth = teeth[1];
    ASSERT_TRUE(tooth->cavities && tooth->cavities_prep());
    tooth->cavities->set_active(true);
    tooth->cavities_prep()->set_active(true);
    const Vec3 tooth_at = tooth->transform().position();
    ask_for(spoon);

    hold_working_point_at(spoon, tooth_at);
    run_frames(10);
    EXPECT_EQ(tooth->cavities_prep_progress, 0.0f);

    const Vec3 finger = spoon->transform().position();
    move(finger + (bowl->transform().position() - working_point(spoon)));
    EXPECT_TRUE(spoon->activated);
    EXPECT_FLOAT_EQ(spoon->tool_load(), 1.0f);
    EXPECT_TRUE(spoon->effect->active_self());
    run_frames(5);
    EXPECT_EQ(tooth->cavities_prep_progress, 0.0f);  // nothing is filled over the bowl

    move(finger + (tooth_at - working_point(spoon)) + (spoon->transform().position() - finger));
    run_frames(10);
    EXPECT_GT(tooth->cavities_prep_progress, 0.0f);
    EXPECT_LT(spoon->tool_load(), 1.0f);
}

TEST_F(SurgeryTouchTest, ToolLetGoOverNothingReturnsInAQuarterSecondAndNoneCanBePickedMeanwhile) {
    ask_for(brush);
    const Vec3 home = brush->transform().position();
    press(home);
    move(home + Vec3{0.0f, 2.0f, 0.0f});
    release(home + Vec3{0.0f, 2.0f, 0.0f});
    EXPECT_FALSE(touch->drag_tool);
    EXPECT_EQ(state(), GameState::TreatmentDropTool);

    run_frames(6);
    const float y = brush->transform().position().y;
    EXPECT_GT(y, home.y);
    EXPECT_LT(y, home.y + 2.0f);
    press(brush->transform().position(), 2);
    EXPECT_FALSE(touch->drag_tool);
    release(brush->transform().position(), 2);

    run_frames(8);  // 0.25 s since the release
    expect_near(brush->transform().position(), home);
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    press(home);
    EXPECT_EQ(touch->drag_tool.get(), brush);
}

TEST_F(SurgeryTouchTest, NapkinLetGoOnThePatientIsAppliedAndStays) {
    ask_for(napkin);
    const Vec3 home = napkin->transform().position();
    struct Case {
        Vec3 drop_at;
        bool applied;
    };
    for (const Case& c : {Case{{-8.0f, 0.0f, 0.0f}, false}, Case{{0.0f, 0.0f, 0.0f}, true}}) {
        SCOPED_TRACE(c.applied);
        hold_working_point_at(napkin, c.drop_at);
        release(working_point(napkin));
        EXPECT_FALSE(touch->drag_tool);
        run_frames(30);
        if (c.applied) {
            expect_near(working_point(napkin), c.drop_at, 0.05f);
            EXPECT_FALSE(napkin->game_object().active_self());
            EXPECT_EQ(patient->napkin_placement->game_object().children().size(), 1u);
        } else {
            expect_near(napkin->transform().position(), home);
            EXPECT_EQ(state(), GameState::TreatmentPickTool);
        }
    }
}

TEST_F(SurgeryTouchTest, FingerAtTheScreenEdgeTurnsTheTool) {
    brush->apply_rotation_euler = {0.0f, 0.0f, 30.0f};
    ask_for(brush);
    struct Case {
        float screen_x;
        bool reverse;
        float degrees;
    };
    const float right = static_cast<float>(engine::screen().width());
    for (const Case& c :
         {Case{0.0f, false, 30.0f}, Case{right, false, 0.0f}, Case{0.0f, true, 0.0f}, Case{right, true, 30.0f}}) {
        SCOPED_TRACE(testing::Message() << c.screen_x << " reverse " << c.reverse);
        brush->reverse_rotation = c.reverse;
        const Vec3 home = brush->transform().position();
        press(home);
        const Vec2 at{c.screen_x, pixel_of(home).y};
        engine::fingers().move(1, at);
        run_frames(60);
        const float z = brush->transform().euler_angles().z;
        EXPECT_NEAR(std::remainder(z - c.degrees, 360.0f), 0.0f, 0.5f);
        engine::fingers().release(1, at);
        run_frames(30);
    }
}

TEST_F(SurgeryTouchTest, TweezersCarryGarbageToThePlate) {
    GameObject* crumb = add_garbage({0.0f, 1.0f, 0.0f});
    ask_for(tweezers);
    hold_working_point_at(tweezers, crumb->transform().position());
    EXPECT_TRUE(tweezers->target_found);
    EXPECT_EQ(tweezers->picked_garbage(), &crumb->transform());
    EXPECT_TRUE(plate->game_object().active_self());

    const Vec3 finger = tweezers->transform().position();
    move(finger + (plate->transform().position() - working_point(tweezers)));
    EXPECT_FALSE(tweezers->target_found);
    EXPECT_EQ(plate->garbage_count(), 1);
    EXPECT_EQ(crumb->parent(), &plate->game_object());
}

TEST_F(SurgeryTouchTest, ForcepsTakeTheMarkedToothInReachElseTheLastOneTouched) {
    DentalTool* forceps = add_tool("Forceps", DentalToolType::Forceps, {-9.0f, -4.0f, 0.0f});
    ask_for(forceps);
    // The point lies inside the third tooth; the second one is in reach too, further off.
    const Vec3 point{0.1f, 2.0f, 0.0f};
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        teeth[1]->should_be_forcepsed = marked;
        set_state(GameState::TreatmentPickTool);
        hold_working_point_at(forceps, point);
        EXPECT_EQ(forceps->treated_tooth.get(), teeth[1]);
        release(working_point(forceps));
        run_frames(20);
    }
}

TEST_F(SurgeryTouchTest, UltravioletLampShowsThePatientsUltravioletViewWhileOverThem) {
    DentalTool* lamp = add_tool("Ultraviolet", DentalToolType::Ultraviolet, {-9.0f, -4.0f, 0.0f});
    ask_for(lamp);
    hold_working_point_at(lamp, {0.0f, 0.0f, 0.0f});
    run_frames(1);
    EXPECT_TRUE(patient->uv_overlay->active_self());
    const Vec3 finger = lamp->transform().position();
    move(finger + Vec3{-9.0f, 0.0f, 0.0f});
    run_frames(1);
    EXPECT_FALSE(patient->uv_overlay->active_self());
    move(finger);
    run_frames(1);
    EXPECT_TRUE(patient->uv_overlay->active_self());
    release(finger);
    EXPECT_FALSE(patient->uv_overlay->active_self());
}

TEST_F(SurgeryTouchTest, TheEyesFollowTheDraggedToolAndAFinishedEntryDropsIt) {
    ask_for(brush);
    const Vec3 home = brush->transform().position();
    press(home);
    move(home + Vec3{1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(patient->follow_eyes());
    expect_near(patient->eye_point, brush->transform().position());

    set_state(GameState::TreatmentToolComplete);
    run_frames(1);
    EXPECT_FALSE(touch->drag_tool);
    run_frames(20);
    expect_near(brush->transform().position(), home);
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    EXPECT_FALSE(patient->follow_eyes());
}

// 0: the dragged tool, 1: the patient, 2: the treatment goes away in the middle of a drag.
class SurgeryTouchDestroyed : public dental_test::SurgeryTouch, public testing::WithParamInterface<int> {};

TEST_P(SurgeryTouchDestroyed, MidDragNothingCrashes) {
    for (Tooth* tooth : teeth) tooth->should_be_rinsed = true;
    ask_for(rinse);
    hold_working_point_at(rinse, {0.0f, 2.0f, 0.0f});
    GameObject* gone[] = {&rinse->game_object(), &patient->game_object(), &treatment->game_object()};
    engine::destroy(gone[GetParam()]);
    run_frames(2);
    move({1.0f, 1.0f, 0.0f});
    release({1.0f, 1.0f, 0.0f});
    run_frames(20);
    EXPECT_FALSE(touch->drag_tool);
    // A tool that is still there goes back to the tray as usual.
    if (GetParam() != 0) {
        EXPECT_EQ(state(), GameState::TreatmentPickTool);
    }
}

INSTANTIATE_TEST_SUITE_P(ToolPatientTreatment, SurgeryTouchDestroyed, testing::Values(0, 1, 2));

}  // namespace
