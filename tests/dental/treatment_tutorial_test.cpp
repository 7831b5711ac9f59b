// The treatment shows the pointing finger as the tray arrives, for the first entries of the procedure
// ("next" entries counted) and only in the first three launches.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "dental/surgery_fixture.h"
#include "dental/tool_tutorial.h"
#include "dental/treatment.h"
#include "engine/scene/game_object.h"
#include "framework/registry/sfog.h"
#include "world/player_data.h"

namespace {

// The launch the session number counts, and the showings the tray's arrivals make in it.
struct SessionCase {
    int32_t launch;
    std::map<std::string, int32_t> shown;
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << "launch " << c.launch; }

class TreatmentTutorialTest : public dental_test::SurgeryTest, public ::testing::WithParamInterface<SessionCase> {
protected:
    void SetUp() override {
        SurgeryTest::SetUp();
        engine::GameObject* object = engine::GameObject::create("ToolTutorial");
        tutorial = object->add_component<ToolTutorial>();
        engine::GameObject* finger = engine::GameObject::create("TutorialFinger", &object->transform());
        finger->set_active(false);
        tutorial->tutorial_finger = &finger->transform();
        treatment->tool_tutorial = tutorial;
        Vesper::SFog::add(Vesper::World::PlayerData::ID, player);
    }

    ToolTutorial* tutorial = nullptr;
    std::shared_ptr<Vesper::World::PlayerData> player = std::make_shared<Vesper::World::PlayerData>();
};

TEST_P(TreatmentTutorialTest, TheTraysArrivalShowsTheFingerForTheFirstEntriesOfAnEarlySession) {
    // The stored count of the launches before; the game counts this one as it boots in the first frame.
    player->session_number = GetParam().launch - 1;
    // Entries: napkin 0, next 1, sucker 2, next 3, brush 4, next 5, rinse 6.
    start("napkin; next; sucker; next; brush,1; next; rinse,2");
    for (int group = 0; group < 4; ++group) {
        run_seconds(2.0f);  // the last group's pause, the tray out and in again
        ASSERT_FALSE(treatment->is_treatment_complete);
        treatment->tool_treatment_complete();
    }
    run_seconds(2.0f);
    ASSERT_TRUE(treatment->is_treatment_complete);
    EXPECT_EQ(player->session_number, GetParam().launch);
    EXPECT_EQ(tutorial->shown_counts(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Launches, TreatmentTutorialTest,
                         ::testing::Values(SessionCase{1, {{"napkin", 1}, {"sucker", 1}}},
                                           SessionCase{3, {{"napkin", 1}, {"sucker", 1}}}, SessionCase{4, {}}));

}  // namespace
