#include "dental/patient.h"

#include <gtest/gtest.h>

#include "dental/surgery_fixture.h"
#include "engine/core/clock.h"

using dental_test::SurgeryTest;

namespace {

using PatientTest = SurgeryTest;

TEST_F(PatientTest, ResetNumbersTheActiveTeethByNameAndCollectsTheGarbage) {
    // Tooth07 is inactive when the patient is set up: it is no part of the count.
    patient->teeth_object->transform().find("Tooth07")->game_object().set_active(false);
    patient->reset();
    ASSERT_EQ(patient->teeth.size(), 11u);
    const char* expected[] = {"Tooth01", "Tooth02", "Tooth03", "Tooth04", "Tooth05", "Tooth06",
                              "Tooth08", "Tooth09", "Tooth10", "Tooth11", "Tooth12"};
    for (size_t i = 0; i < patient->teeth.size(); ++i) EXPECT_EQ(patient->teeth[i]->game_object().name(), expected[i]);
    ASSERT_EQ(patient->garbage.size(), 2u);
    EXPECT_EQ(patient->garbage[0]->game_object().name(), "Crumb");
    EXPECT_EQ(patient->garbage[1]->game_object().name(), "Leaf");

    // A second reset (the next treatment) starts the lists afresh.
    patient->reset();
    EXPECT_EQ(patient->teeth.size(), 11u);
    EXPECT_EQ(patient->garbage.size(), 2u);
}

TEST_F(PatientTest, BracesLinkOnlyNeighboursAndTheLinkBelongsToTheLowerTooth) {
    patient->reset();
    for (int number : {2, 3, 5, 7, 8, 9}) tooth(number).brace_installed = true;
    patient->update_braces();
    for (int number = 1; number <= dental_test::TEETH; ++number) {
        const bool linked = number == 2 || number == 7 || number == 8;
        EXPECT_EQ(tooth(number).braces_link->active_self(), linked) << "tooth " << number;
    }
}

TEST_F(PatientTest, NapkinGoesIntoItsPlaceWithAResetTransform) {
    engine::GameObject* napkin = engine::GameObject::create("NapkinVisual");
    napkin->transform().set_position({4, 4, 4});
    napkin->transform().set_local_scale({3, 3, 3});
    patient->show_napkin(true, napkin);
    EXPECT_EQ(napkin->transform().parent(), &patient->napkin_placement->transform());
    EXPECT_EQ(napkin->transform().local_position(), engine::Vec3::zero());
    EXPECT_EQ(napkin->transform().local_scale(), engine::Vec3::one());
    patient->show_napkin(false, nullptr);
    EXPECT_FALSE(patient->napkin_placement->game_object().active_self());
}

TEST_F(PatientTest, PupilsFollowTheEyePointWithinTheirReachAndSnapBackWhenReleased) {
    const engine::Vec3 rest = patient->left_pupil->local_position();
    patient->eye_point = {-10.0f, 3.0f, 0.0f};  // straight to the left of both pupils
    patient->set_follow_eyes(true);
    EXPECT_EQ(patient->left_eye_default_point, rest);
    run_frames(1);
    // 0.2 local units per second: one frame moves it 0.2 / 60 to the left.
    EXPECT_NEAR(patient->left_pupil->local_position().x, rest.x - 0.2f / 60.0f, 1e-5f);
    run_frames(60);
    // Never further than eye_follow_factor from its rest point.
    EXPECT_NEAR(patient->left_pupil->local_position().x, rest.x - patient->eye_follow_factor, 1e-5f);
    EXPECT_NEAR(patient->left_pupil->local_position().y, rest.y, 1e-5f);

    patient->set_follow_eyes(false);
    run_frames(1);
    EXPECT_EQ(patient->left_pupil->local_position(), rest);
    EXPECT_EQ(patient->right_pupil->local_position(), patient->right_eye_default_point);
}

TEST_F(PatientTest, MovePupilStaysPutAtItsTarget) {
    run_frames(1);
    engine::Transform& pupil = *patient->left_pupil;
    const engine::Vec3 rest = pupil.local_position();
    Patient::move_pupil(pupil, rest, rest, 0.04f, false);
    EXPECT_EQ(pupil.local_position(), rest);
    Patient::move_pupil(pupil, rest, {5, 5, 5}, 0.04f, true);
    EXPECT_EQ(pupil.local_position(), engine::Vec3(5, 5, 5));
}

}  // namespace
