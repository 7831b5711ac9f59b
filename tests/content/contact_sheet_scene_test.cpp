// The contact sheet lines up every animal, waiting and in the chair: each kind in its own column, boys
// above girls, the patient beside its waiting self.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "content/scenes/contact_sheet_scene.h"
#include "content/scenes/game_content.h"
#include "dental/patient.h"
#include "dental/waiting_patient.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

class ContactSheetTest : public testing_support::GameTest {};

template <typename T>
std::map<std::string, engine::Vec3> placed(const char* suffix) {
    std::map<std::string, engine::Vec3> out;
    engine::scenes().for_each_root([&](engine::GameObject& root) {
        std::vector<T*> found;
        root.get_components_in_children(found, true);
        for (const T* component : found) {
            std::string name = component->prefab_name;
            EXPECT_TRUE(name.ends_with(suffix)) << name;
            name.resize(name.size() - std::string(suffix).size());
            EXPECT_TRUE(out.emplace(name, component->transform().position()).second) << name << " twice";
        }
    });
    return out;
}

TEST_F(ContactSheetTest, EveryAnimalWaitsBesideItselfInTheChairBoysAboveGirls) {
    content::register_game_content();
    engine::scenes().load(content::CONTACT_SHEET_SCENE);
    const auto waiting = placed<WaitingPatient>("Side");
    const auto patients = placed<Patient>("Patient");
    ASSERT_EQ(waiting.size(), 16u);
    ASSERT_EQ(patients.size(), 16u);
    for (const auto& [name, at] : waiting) {
        ASSERT_TRUE(patients.contains(name)) << name;
        const engine::Vec3 chair = patients.at(name);
        EXPECT_FLOAT_EQ(chair.y, at.y) << name;
        EXPECT_GT(chair.x, at.x) << name;
        const bool girl = name.ends_with("Girl");
        const std::string other = name.substr(0, name.size() - (girl ? 4 : 3)) + (girl ? "Boy" : "Girl");
        ASSERT_TRUE(waiting.contains(other)) << other;
        EXPECT_FLOAT_EQ(waiting.at(other).x, at.x) << name;
        EXPECT_EQ(girl, at.y < waiting.at(other).y) << name;
    }
}

}  // namespace
