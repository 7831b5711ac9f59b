#include "dental/treatment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dental/surgery_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "presentation/tween/stween_system.h"

using dental_test::SurgeryTest;
using Vesper::World::GameState;

namespace {

class TreatmentTest : public SurgeryTest {
protected:
    // Starts `procedure` and lets the tray arrive.
    void begin(std::string_view procedure) {
        start(procedure);
        run_seconds(0.6f);
    }
    // Applies `tool` to `t` once per frame until `done` holds (at most `frames` frames); the frames used.
    template <class Done>
    int treat_until(Tooth& t, DentalTool& tool, Done done, engine::Vec2 drag = {}, int frames = 600) {
        int used = 0;
        while (!done() && used < frames) {
            treatment->try_treat_tooth(t, tool, drag);
            run_frames(1);
            ++used;
        }
        return used;
    }
    int count_played(std::string_view prefix) {
        const auto clips = played();
        return static_cast<int>(std::count_if(clips.begin(), clips.end(),
                                              [prefix](const std::string& clip) { return clip.starts_with(prefix); }));
    }
    static int count_lines(const engine::log::Capture& log, std::string_view fragment) {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [fragment](const auto& line) {
            return line.text.find(fragment) != std::string::npos;
        }));
    }
};

TEST_F(TreatmentTest, NapkinAloneIsOneGroupAndEndsTheTreatment) {
    begin("napkin; next");
    EXPECT_FALSE(patient->garbage_object->active_self());  // no tweezers step: no food to see
    patient->garbage_object->set_active(true);             // as if some were left over
    DentalTool& napkin = *tool("Napkin");
    EXPECT_EQ(treatment->next_tool.get(), &napkin);
    EXPECT_TRUE(napkin.highlit());
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    EXPECT_TRUE(tray->tray_on_screen);

    treatment->apply_tool();
    ASSERT_EQ(patient->napkin_placement->transform().child_count(), 1);
    engine::GameObject& visual = patient->napkin_placement->transform().child(0)->game_object();
    EXPECT_EQ(visual.name(), "NapkinVisual");
    auto* sprite = visual.get_component<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite(), "tool_Napkin");
    EXPECT_EQ(sprite->color(), napkin.sprite_renderer->color());
    EXPECT_EQ(sprite->sorting_order(), 7);
    EXPECT_EQ(sprite->sorting_layer_name(), "Player");
    EXPECT_FALSE(napkin.game_object().active_self());
    EXPECT_EQ(count_played("napkin"), 1);

    run_seconds(0.5f);  // the tray slides out, then the napkin entry is done
    EXPECT_FALSE(treatment->is_treatment_complete);
    EXPECT_EQ(count_played("tool_complete"), 1);
    run_seconds(0.6f);  // the group's pause, then nothing is left
    EXPECT_TRUE(treatment->is_treatment_complete);
    EXPECT_FALSE(patient->teeth_object->active_self());
    EXPECT_FALSE(patient->garbage_object->active_self());  // leftovers go with the teeth
    EXPECT_EQ(count_played("treatment_complete"), 1);
}

TEST_F(TreatmentTest, EveryDiseaseShowsFromTheStartAndOnlyTheFirstToolsTeethGlow) {
    start("drill,1; ultrasound,2; next; brush,3; antiseptic,4; gel,5; next; rinse,6; forceps,7; spoon,8");
    const auto glowing = [&](int number) {
        return tooth(number).transform().find("Glow")->game_object().active_self();
    };
    EXPECT_TRUE(tooth(1).cavities->active_self());
    EXPECT_TRUE(tooth(2).stone->active_self());
    EXPECT_TRUE(tooth(3).dirt->active_self());
    EXPECT_TRUE(tooth(4).bacteria->active_self());
    EXPECT_TRUE(tooth(5).gel_goo->active_self() && tooth(5).should_be_gelled);
    EXPECT_TRUE(tooth(6).should_be_rinsed);
    EXPECT_EQ(tooth(6).sprite_renderer->color(), dental_test::YELLOW);
    EXPECT_TRUE(tooth(7).should_be_forcepsed);
    EXPECT_EQ(tooth(7).sprite_renderer->color(), dental_test::GREY);
    EXPECT_TRUE(tooth(8).cavities_prep()->active_self());
    EXPECT_FALSE(tooth(8).cavities->active_self());  // the spoon alone shows only the filling's place
    EXPECT_TRUE(glowing(1));
    for (int number = 2; number <= 8; ++number) EXPECT_FALSE(glowing(number)) << "tooth " << number;
    EXPECT_EQ(treatment->next_tool.get(), tool("Drill"));
    EXPECT_TRUE(tool("Drill")->game_object().active_self());
    EXPECT_FALSE(tool("Brush")->game_object().active_self());  // the second group is not laid out yet
}

TEST_F(TreatmentTest, GroupsOfTwoUseTheTwoSlotRowALoneToolTheMiddleAndTheSpoonAlwaysTheThirdPlace) {
    struct Case {
        const char* procedure;
        std::vector<std::pair<const char*, engine::Transform*>> places;
    };
    const Case cases[] = {
        {"drill,1", {{"Drill", placements3[1]}}},
        {"drill,1; brush,2", {{"Drill", placements2[0]}, {"Brush", placements2[1]}}},
        {"drill,1; brush,2; gel,3", {{"Drill", placements3[0]}, {"Brush", placements3[1]}, {"Gel", placements3[2]}}},
        {"spoon,1; drill,2", {{"Spoon", placements3[2]}, {"Drill", placements2[1]}}},
        {"drill,1; brush,2; spoon,3",
         {{"Drill", placements3[0]}, {"Brush", placements3[1]}, {"Spoon", placements3[2]}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        start(c.procedure);
        for (const auto& [name, slot] : c.places) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(tool(name)->game_object().active_self());
            EXPECT_EQ(tool(name)->transform().local_position(), slot->local_position());
        }
        const bool spoon = std::string(c.procedure).find("spoon") != std::string::npos;
        EXPECT_EQ(tool("Bowl")->game_object().active_self(), spoon);
        if (spoon) {
            EXPECT_NEAR(tool("Spoon")->transform().euler_angles().z, 360.0f - 78.93f, 1e-3f);
            // Put back after use, it returns to how it was laid out.
            EXPECT_GT(
                std::abs(engine::Quat::dot(tool("Spoon")->default_rotation, tool("Spoon")->transform().rotation())),
                1.0f - 1e-5f);
        }
        EXPECT_FALSE(tool("Napkin")->game_object().active_self());
    }
}

TEST_F(TreatmentTest, XRayTakesNoSlotAndWaitsForTheTrayOnlyWhenItsGroupHasATrayTool) {
    // Alone in its group, the x-ray does not use the tray.
    start("xray; next; drill,1");
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    EXPECT_FALSE(tray->tray_on_screen);

    const engine::Vec3 xray_place = tool("XRay")->transform().local_position();
    start("xray; drill,1");
    // With a tool picked from the tray, the tray comes in, or that tool could never be picked.
    run_seconds(2.0f);
    EXPECT_EQ(state(), GameState::TreatmentPickTool);
    EXPECT_TRUE(tray->tray_on_screen);
    EXPECT_EQ(tool("XRay")->transform().local_position(), xray_place);
    EXPECT_EQ(tool("Drill")->transform().local_position(), placements2[0]->local_position());

    patient->xray->set_active(true);
    treatment->xray_target_found();
    EXPECT_EQ(count_played("xray_target_found"), 1);
    run_seconds(2.4f);
    EXPECT_EQ(treatment->next_tool.get(), tool("XRay"));
    run_seconds(0.2f);
    EXPECT_FALSE(patient->xray->active_self());
    EXPECT_EQ(treatment->next_tool.get(), tool("Drill"));
}

TEST_F(TreatmentTest, OnlyLaterGroupsMayPlayTheScaredSound) {
    engine::log::Capture quiet;
    for (int i = 0; i < 40; ++i) start("drill,99");
    EXPECT_EQ(count_played("scared"), 0);
    STweenSystem::stop(&treatment->game_object());  // the forty group ends still waiting

    // Forty groups whose entries have nothing to treat: each ends on its own after the group's pause.
    std::string procedure = "drill,99";
    for (int i = 1; i < 40; ++i) procedure += "; next; drill,99";
    start(procedure);
    EXPECT_EQ(count_played("scared"), 0);
    run_seconds(45.0f);  // each group: its pause, then the tray out and in again
    EXPECT_TRUE(treatment->is_treatment_complete);
    const int scared = count_played("scared");
    // About a quarter of the 39 later groups (the seeded generator makes it the same every run).
    EXPECT_GE(scared, 3);
    EXPECT_LE(scared, 18);
}

TEST_F(TreatmentTest, BrushCleansOnlyWhileItMoves) {
    begin("brush,1");
    DentalTool& brush = *tool("Brush");
    Tooth& t = tooth(1);
    EXPECT_TRUE(t.dirt->active_self());
    treat_until(
        t, brush, [] { return false; }, {0.0f, 0.0f}, 30);
    EXPECT_FLOAT_EQ(t.dirt_progress, 0.0f);
    // 0.04 world units per frame: the full rate of 1 per second; half as far, half the rate.
    treat_until(
        t, brush, [] { return false; }, {0.02f, 0.0f}, 30);
    EXPECT_NEAR(t.dirt_progress, 0.25f, 1e-3f);
    const int frames = treat_until(t, brush, [&] { return t.tool_progress >= 1.0f; }, {0.0f, 0.04f});
    EXPECT_NEAR(frames, 45, 1);
    EXPECT_EQ(state(), GameState::TreatmentPickTool);  // no tool is dragged here, so the state stays
    EXPECT_EQ(count_played("tool_complete"), 1);
    // Brushed once: the dirt stays shown but clear, and a second pass does nothing.
    EXPECT_TRUE(t.dirt->active_self());
    EXPECT_EQ(t.dirt_sprite_renderer->color(), engine::Color::clear());
    played();
    treatment->try_treat_tooth(t, brush, {1.0f, 0.0f});
    EXPECT_EQ(count_played("pop"), 0);
}

TEST_F(TreatmentTest, SpoonLoadLastsFortyOneApplications) {
    begin("spoon,1");
    run_frames(1, 0.001f);  // short frames, so the filling is far from done when the load runs out
    DentalTool& spoon = *tool("Spoon");
    Tooth& t = tooth(1);
    ASSERT_TRUE(t.cavities_prep()->active_self());
    EXPECT_EQ(t.cavities_prep_sprite_renderer->color(), engine::Color(1, 1, 1, 0));
    int applications = 0;
    float before = -1.0f;
    while (t.cavities_prep_progress != before && applications < 100) {
        before = t.cavities_prep_progress;
        treatment->try_treat_tooth(t, spoon, {});
        if (t.cavities_prep_progress != before) ++applications;
    }
    EXPECT_EQ(applications, 41);
    EXPECT_FALSE(spoon.activated);
    EXPECT_LE(spoon.tool_load(), 0.0f);
    // Refilled at the bowl, it works again.
    spoon.reset_tool_load();
    spoon.activated = true;
    treatment->try_treat_tooth(t, spoon, {});
    EXPECT_GT(t.cavities_prep_progress, before);
}

TEST_F(TreatmentTest, CircleToolsFinishEachToothOnceAndTheEntryWithTheLast) {
    begin("rinse,1,2,3");
    DentalTool& rinse = *tool("Rinse");
    for (int number : {1, 2, 3}) {
        EXPECT_TRUE(tooth(number).should_be_rinsed);
        EXPECT_EQ(tooth(number).sprite_renderer->color(), dental_test::YELLOW);
    }
    for (int frame = 0; frame < 150; ++frame) {
        for (int number : {1, 2}) treatment->try_treat_tooth(tooth(number), rinse, {});
        run_frames(1);
    }
    EXPECT_EQ(count_played("pop"), 2);
    EXPECT_EQ(treatment->treated_teeth_count(), 2);
    EXPECT_EQ(treatment->next_tool.get(), &rinse);
    EXPECT_EQ(tooth(1).sprite_renderer->color(), dental_test::YELLOW_LIGHTER);
    treat_until(tooth(3), rinse, [&] { return !tooth(3).should_be_rinsed; });
    const auto clips = played();
    EXPECT_EQ(std::count_if(clips.begin(), clips.end(), [](const auto& c) { return c.starts_with("pop"); }), 1);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "tool_complete"), 1);
    run_seconds(1.2f);
    EXPECT_TRUE(treatment->is_treatment_complete);
}

TEST_F(TreatmentTest, BadProcedureStepsAreReportedOnceAndPassedOver) {
    engine::log::Capture log;
    begin("drill,0,2,13; scalpel; brush; next; gel,20");
    EXPECT_EQ(count_lines(log, "tooth 0 "), 1);
    EXPECT_EQ(count_lines(log, "tooth 13 "), 1);
    EXPECT_EQ(count_lines(log, "tooth 20 "), 1);
    EXPECT_EQ(count_lines(log, "Tool not found"), 1);
    // The missing scalpel takes no slot: the brush gets the second place of the three-slot row.
    EXPECT_EQ(tool("Brush")->transform().local_position(), placements3[1]->local_position());
    ASSERT_EQ(treatment->next_tool_teeth.size(), 1u);
    EXPECT_EQ(treatment->next_tool_teeth[0].get(), &tooth(2));
    EXPECT_EQ(treatment->treatment_teeth_count(), 1);

    treat_until(tooth(2), *tool("Drill"), [&] { return tooth(2).cavities_drill_progress >= 1.0f; });
    // Past the scalpel to the brush, which has no teeth to clean and so is finished at once; the
    // second group's gel has no valid tooth either.
    EXPECT_EQ(treatment->next_tool.get(), tool("Brush"));
    EXPECT_EQ(count_played("tool_complete"), 2);
    run_seconds(2.5f);
    EXPECT_TRUE(treatment->is_treatment_complete);
    EXPECT_EQ(count_lines(log, "Tool not found"), 1);
}

TEST_F(TreatmentTest, PulledTeethFinishTheForcepsEntryOnceTheyAreOnThePlate) {
    begin("forceps,3,8");
    DentalTool& forceps = *tool("Forceps");
    EXPECT_EQ(tooth(3).sprite_renderer->color(), dental_test::GREY);
    for (int number : {3, 8}) {
        treat_until(tooth(number), forceps, [&] { return forceps.applied_to_garbage; });
        EXPECT_FALSE(tooth(number).game_object().active_self());
        EXPECT_TRUE(plate->game_object().active_self());
        run_seconds(1.1f);
        forceps.drop_tooth(*plate);
        forceps.applied_to_garbage = false;
        treatment->tooth_removed(tooth(number));
    }
    EXPECT_EQ(plate->garbage_count(), 2);
    run_seconds(0.9f);
    EXPECT_EQ(count_played("tool_complete"), 0);
    run_seconds(0.2f);
    EXPECT_FALSE(plate->game_object().active_self());
    EXPECT_EQ(plate->garbage_count(), 0);
    EXPECT_EQ(count_played("tool_complete"), 1);
}

TEST_F(TreatmentTest, TweezersEntryEndsWhenAllGarbageIsOnThePlate) {
    begin("tweezers");
    EXPECT_TRUE(patient->garbage_object->active_self());
    DentalTool& tweezers = *tool("Tweezers");
    for (const auto& item : patient->garbage) {
        tweezers.pick_garbage(*item);
        tweezers.drop_garbage(*plate);
        treatment->garbage_removed();
    }
    EXPECT_FALSE(treatment->is_treatment_complete);
    run_seconds(1.1f);
    EXPECT_EQ(count_played("tool_complete"), 1);
    run_seconds(1.2f);
    EXPECT_TRUE(treatment->is_treatment_complete);
}

TEST_F(TreatmentTest, ToolsAppliedToThePatient) {
    begin("sucker; bracesup; bracesdown");
    DentalTool& sucker = *tool("Sucker");
    int frames = 0;
    while (!patient->sucker->active_self() && frames < 200) {
        treatment->apply_tool();
        run_frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);  // a second over the patient
    treatment->apply_tool();     // used up: a later call changes nothing
    EXPECT_FALSE(sucker.game_object().active_self());
    run_seconds(0.6f);
    EXPECT_EQ(treatment->next_tool.get(), tool("BracesUp"));

    // The upper braces leave the tray where it is and finish a second later.
    tray->show_tray({});
    run_seconds(0.6f);
    treatment->apply_tool();
    EXPECT_TRUE(patient->braces_up->active_self());
    run_seconds(0.9f);
    EXPECT_EQ(treatment->next_tool.get(), tool("BracesUp"));
    run_seconds(0.2f);
    EXPECT_EQ(treatment->next_tool.get(), tool("BracesDown"));
    EXPECT_TRUE(tray->tray_on_screen);
    treatment->apply_tool();
    EXPECT_TRUE(patient->braces_down->active_self());
    run_seconds(1.5f);
    EXPECT_TRUE(treatment->is_treatment_complete);
    EXPECT_FALSE(patient->braces_up->active_self());
}

TEST_F(TreatmentTest, VeneersAndBracesGoOnTheirTeeth) {
    begin("veneer,3; braces,4,5");
    Tooth& third = tooth(3);
    ASSERT_TRUE(third.veneer);
    DentalTool* piece = third.veneer->get_component<DentalTool>();
    ASSERT_NE(piece, nullptr);
    // Another tooth's veneer does not fit.
    treatment->try_treat_tooth(tooth(4), *piece, {});
    EXPECT_FLOAT_EQ(tooth(4).tool_progress, 0.0f);
    treatment->try_treat_tooth(third, *piece, {});
    EXPECT_FLOAT_EQ(third.tool_progress, 1.0f);
    EXPECT_FALSE(piece->game_object().active_self());
    EXPECT_EQ(treatment->next_tool.get(), tool("Braces"));

    for (int number : {4, 5}) {
        auto* brace = engine::GameObject::create("Brace")->add_component<DentalTool>();
        brace->tool_type = DentalToolType::Braces;
        treatment->try_treat_tooth(tooth(number), *brace, {});
        EXPECT_TRUE(tooth(number).brace_installed);
    }
    EXPECT_TRUE(tooth(4).braces_link->active_self());
    EXPECT_EQ(count_played("tool_complete"), 2);
}

TEST_F(TreatmentTest, TheBracesHolderShowsOneBraceForEachToothOfItsEntry) {
    DentalTool& holder = *tool("Braces");
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* object = engine::GameObject::create("Brace" + std::to_string(i), &holder.transform());
        object->add_component<DentalTool>()->tool_type = DentalToolType::Braces;
        pieces.push_back(object);
    }
    begin("braces,2,5,6");
    EXPECT_TRUE(pieces[0]->active_self() && pieces[1]->active_self() && pieces[2]->active_self());
    EXPECT_FALSE(pieces[3]->active_self());
}

TEST_F(TreatmentTest, PendingCallsEndWithTheTreatment) {
    begin("napkin; drill,99");
    treatment->apply_tool();  // waits for the tray to leave
    engine::destroy(&treatment->game_object());
    run_seconds(2.0f);
    EXPECT_EQ(count_played("tool_complete"), 0);

    // A delayed group end whose treatment goes meanwhile.
    treatment = engine::GameObject::create("Treatment2")->add_component<Treatment>();
    treatment->tools = tray;
    start("drill,99");
    engine::destroy(&treatment->game_object());
    run_seconds(1.0f);
    EXPECT_EQ(count_played("treatment_complete"), 0);
}

}  // namespace
