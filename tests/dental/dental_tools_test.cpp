#include "dental/dental_tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dental/dental_tool.h"
#include "dental/surgery_fixture.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "presentation/tween/stween_move.h"

using dental_test::SurgeryTest;

namespace {

using DentalToolsTest = SurgeryTest;

engine::GameObject* garbage_item(const std::string& name) {
    engine::GameObject* item = engine::GameObject::create(name);
    item->add_component<engine::SpriteRenderer>();
    engine::GameObject::create(name + "Shine", &item->transform())->add_component<engine::SpriteRenderer>();
    return item;
}

float z_degrees(const engine::Transform& t) {
    const float z = t.euler_angles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST_F(DentalToolsTest, GetByNameComparesTheLowerCasedObjectNameWithTheNameAsGiven) {
    EXPECT_EQ(tray->get_by_name("bowl"), tool("Bowl"));
    EXPECT_EQ(tray->get_by_name("xray"), tool("XRay"));
    EXPECT_EQ(tray->get_by_name("Bowl"), nullptr);
    EXPECT_EQ(tray->get_by_name("scalpel"), nullptr);
}

TEST_F(DentalToolsTest, HeldToolGrowsAndTurnsAtItsSpeedsAndGoesBack) {
    run_frames(1);
    DentalTool& brush = *tool("Brush");
    brush.apply_rotation_euler = {0.0f, 0.0f, 30.0f};
    brush.tween_to_apply_position();
    EXPECT_EQ(brush.target_scale(), engine::Vec3(1.1f, 1.1f, 1.1f));
    run_frames(15);  // 0.25 s
    // 0.2 per second along the line from (1, 1, 1) and 60 degrees per second.
    EXPECT_NEAR(brush.transform().local_scale().x, 1.0f + 0.05f / std::sqrt(3.0f), 1e-4f);
    EXPECT_NEAR(z_degrees(brush.transform()), 15.0f, 0.1f);
    run_frames(60);
    EXPECT_EQ(brush.transform().local_scale(), engine::Vec3(1.1f, 1.1f, 1.1f));
    EXPECT_NEAR(z_degrees(brush.transform()), 30.0f, 1e-3f);

    // The finger's screen position mixes the rotation: the right edge is the resting one.
    brush.rotate_to_default_position(0.5f);
    run_frames(60);
    EXPECT_NEAR(z_degrees(brush.transform()), 15.0f, 0.1f);
    brush.tween_to_default_position();
    run_frames(120);
    EXPECT_EQ(brush.transform().local_scale(), engine::Vec3::one());
    EXPECT_NEAR(z_degrees(brush.transform()), 0.0f, 1e-3f);
}

TEST_F(DentalToolsTest, OnlyAShiningToolSweepsItsShine) {
    DentalTool& napkin = *tool("Napkin");
    DentalTool& drill = *tool("Drill");
    napkin.highlight(true);
    drill.highlight(true);
    EXPECT_TRUE(napkin.highlit());
    EXPECT_FALSE(drill.highlit());
    EXPECT_FALSE(drill.sprite_renderer->owns_material());
    run_frames(60);
    const float shine = napkin.sprite_renderer->material()->get_float("_ShineLocation");
    EXPECT_NEAR(shine, 1.0f - 0.55f, 1e-3f);
    run_frames(60);  // below 0 it starts again at 2.5
    EXPECT_NEAR(napkin.sprite_renderer->material()->get_float("_ShineLocation"), 2.5f - (0.1f - 0.0f), 0.02f);
    // The keyword is what draws it: on while highlighted, off after, whatever location stays behind.
    EXPECT_TRUE(napkin.sprite_renderer->material()->is_keyword_enabled(engine::Material::SHINE_KEYWORD));
    napkin.highlight(false);
    EXPECT_FALSE(napkin.sprite_renderer->material()->is_keyword_enabled(engine::Material::SHINE_KEYWORD));
    EXPECT_FLOAT_EQ(napkin.sprite_renderer->material()->get_float("_ShineLocation"), 1.0f);
}

TEST_F(DentalToolsTest, PlateStacksItemsOnItsPlacementsAndRefusesOneTooMany) {
    plate->game_object().set_active(true);
    engine::GameObject* first = garbage_item("First");
    engine::GameObject* second = garbage_item("Second");
    plate->add_garbage(first->transform());
    plate->add_garbage(second->transform());
    run_seconds(0.6f);
    EXPECT_EQ(second->transform().parent(), &plate->transform());
    EXPECT_EQ(second->transform().position(), plate->placements[1]->position());
    // Later items draw above earlier ones, each sprite of an item above the one before.
    const int first_top =
        first->transform().child(0)->game_object().get_component<engine::SpriteRenderer>()->sorting_order();
    const int second_base = second->get_component<engine::SpriteRenderer>()->sorting_order();
    EXPECT_GT(second_base, first_top);
    EXPECT_EQ(played(), (std::vector<std::string>{"forceps_drop_hard", "forceps_drop_hard"}));

    plate->add_garbage(garbage_item("Third")->transform());
    engine::log::Capture log;
    engine::GameObject* extra = garbage_item("Extra");
    plate->add_garbage(extra->transform());
    EXPECT_TRUE(log.contains("no free placement"));
    EXPECT_EQ(extra->transform().parent(), nullptr);
    EXPECT_EQ(plate->garbage_count(), 3);

    plate->clear();
    run_frames(1);
    EXPECT_EQ(plate->garbage_count(), 0);
    EXPECT_EQ(plate->transform().child_count(), 3);  // only the placements are left
    plate->add_garbage(extra->transform());
    EXPECT_EQ(plate->garbage_count(), 1);
}

TEST_F(DentalToolsTest, TweezersPickAndDropGarbage) {
    patient->reset();
    DentalTool& tweezers = *tool("Tweezers");
    tweezers.closed_state = engine::GameObject::create("Closed", &tweezers.transform());
    engine::Transform& crumb = *patient->garbage[0];
    tweezers.pick_garbage(crumb);
    EXPECT_TRUE(tweezers.target_found);
    EXPECT_EQ(crumb.parent(), &tweezers.transform());
    EXPECT_EQ(tweezers.picked_garbage(), &crumb);
    EXPECT_FALSE(tweezers.sprite_renderer->enabled());
    EXPECT_TRUE(tweezers.closed_state->active_self());
    EXPECT_EQ(crumb.game_object().get_component<engine::SpriteRenderer>()->sorting_layer_name(), "Tools");
    EXPECT_EQ(played(), std::vector<std::string>{"tweezers_pick_garbage"});

    tweezers.drop_garbage(*plate);
    EXPECT_FALSE(tweezers.target_found);
    EXPECT_EQ(crumb.parent(), &plate->transform());
    EXPECT_TRUE(tweezers.sprite_renderer->enabled());
    EXPECT_FALSE(tweezers.closed_state->active_self());
}

TEST_F(DentalToolsTest, TraySlidesInAndOutAndReportsWhereItIs) {
    int arrived = 0, gone = 0;
    tray->show_tray([&] {
        ++arrived;
        EXPECT_FALSE(tray->tray_on_screen);  // set right after the caller's completion
    });
    run_seconds(0.4f);
    EXPECT_FALSE(tray->tray_on_screen);
    run_seconds(0.2f);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(tray->tray_on_screen);
    EXPECT_EQ(tray->transform().position(), engine::Vec3(0.0f, -6.0f, 0.0f));

    tray->hide_tray(true, [&] { ++gone; });
    EXPECT_FALSE(tray->tray_on_screen);
    run_seconds(0.6f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(tray->transform().position(), engine::Vec3(0.0f, -10.0f, 0.0f));
    // Without a tween the tray stops where it is at once.
    tray->show_tray({});
    tray->hide_tray(false);
    run_seconds(0.6f);
    EXPECT_FALSE(tray->tray_on_screen);
    EXPECT_EQ(tray->transform().position(), engine::Vec3(0.0f, -10.0f, 0.0f));
}

TEST_F(DentalToolsTest, HidingThePlateClearsItOnceItsSlideIsBack) {
    auto* slide = plate->game_object().add_component<STweenMove>();
    slide->position = {5.0f, -3.0f, 0.0f};
    slide->tween_time = 0.3f;
    tray->show_garbage_plate(true);
    EXPECT_TRUE(plate->game_object().active_self());
    plate->add_garbage(garbage_item("Crumb")->transform());
    slide->start_tween();
    run_seconds(0.4f);
    tray->show_garbage_plate(false);
    EXPECT_TRUE(plate->game_object().active_self());
    run_seconds(0.4f);
    EXPECT_FALSE(plate->game_object().active_self());
    EXPECT_EQ(plate->garbage_count(), 0);
}

TEST_F(DentalToolsTest, ForcepsSwingRoundForTheBackTeethOnly) {
    treatment->patient = patient;
    patient->reset();
    run_frames(1);
    struct Case {
        int number;
        bool swings;
    };
    for (const Case c : {Case{3, false}, Case{6, false}, Case{7, true}, Case{12, true}}) {
        SCOPED_TRACE(c.number);
        DentalTool& forceps = *tool("Forceps");
        forceps.applied_to_garbage = false;
        engine::Transform& jaws = *forceps.forceps_pivot;
        jaws.set_local_position({0.0f, 1.0f, 0.0f});
        jaws.set_local_rotation(engine::Quat::identity());
        Tooth& t = tooth(c.number);
        forceps.forceps_tooth(t);
        EXPECT_FALSE(t.game_object().active_self());
        EXPECT_TRUE(forceps.applied_to_garbage && forceps.target_found);
        EXPECT_TRUE(plate->game_object().active_self());
        EXPECT_EQ(forceps.forceps_rotated, c.swings);
        engine::Transform* held = forceps.picked_garbage();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->child_count(), 0);

        run_seconds(0.5f);
        // The tip has reached the tooth; swung teeth are reached with the jaws at 145 degrees.
        if (!c.swings) {
            EXPECT_NEAR(forceps.apply_pivot->position().x, t.transform().position().x, 1e-3f);
        }
        EXPECT_NEAR(std::fabs(z_degrees(jaws)), c.swings ? 145.0f : 0.0f, 0.5f);
        EXPECT_EQ(held->parent(), &jaws);
        run_seconds(0.6f);
        EXPECT_NEAR(z_degrees(jaws), 0.0f, 0.5f);
        EXPECT_FALSE(forceps.forceps_rotating);
        if (c.swings) {
            EXPECT_NEAR(jaws.local_position().y, 1.0f, 1e-3f);
        }
        engine::destroy(&held->game_object());
        run_frames(1);
    }
}

TEST_F(DentalToolsTest, SpoonShowsItsLoadOnItsFilling) {
    DentalTool& spoon = *tool("Spoon");
    auto* filling = spoon.effect->get_component<engine::SpriteRenderer>();
    spoon.set_tool_load(0.25f);
    spoon.update_tool_load();
    EXPECT_FLOAT_EQ(filling->color().a, 0.25f);
    spoon.reset_tool_load();
    EXPECT_FLOAT_EQ(filling->color().a, 1.0f);
    spoon.start_effect();
    EXPECT_TRUE(spoon.effect->active_self());
    spoon.stop_effect();
    EXPECT_FALSE(spoon.effect->active_self());
    EXPECT_FALSE(spoon.activated);
}

}  // namespace
