// The "Game" scene's composition: every reference the game flow, the interface system and the touch
// handling read is set, and the tuning that lives in the scene has its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "common/temp_dir.h"
#include "content/game_scene_fixture.h"
#include "content/scenes/game_content.h"
#include "content/templates/hallway_layout.h"
#include "dental/dental_tool_type.h"
#include "dental/game_prefabs.h"
#include "dental/hallway_camera_controller.h"
#include "dental/touch_controller.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/scene.h"
#include "framework/effects/purifier.h"
#include "framework/effects/seffect_factory.h"
#include "presentation/camera/camera_shaker.h"
#include "presentation/camera/scamera.h"
#include "presentation/tween/stween.h"
#include "ui/play_panel.h"
#include "ui/play_window.h"
#include "world/scamera_view.h"
#include "world/world_authoring.h"

namespace {

namespace layout = content::hallway_layout;

class GameSceneTest : public testing_support::GameSceneFixture {};

TEST_F(GameSceneTest, WorldComponentHoldsEveryReference) {
    auto* world = Vesper::World::WorldAuthoring::i();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->level_transform);
    EXPECT_TRUE(world->play_window);
    EXPECT_TRUE(world->bin_transform);
    EXPECT_TRUE(world->walk_line);
    EXPECT_TRUE(world->office_entry);
    EXPECT_TRUE(world->camera_shaker);
    ASSERT_TRUE(world->game_params);
    ASSERT_TRUE(world->game_prefabs);
    EXPECT_EQ(world->game_prefabs->game_characters.size(), 16u);
    EXPECT_FLOAT_EQ(world->office_entry->position().x, layout::DOOR_X);
    EXPECT_LT(world->walk_line->position().y, layout::FLOOR_Y);
}

TEST_F(GameSceneTest, PlayWindowReachesEveryPartTheInterfaceSystemTouches) {
    const PlayWindow* w = engine::scenes().find_first_object_of_type<PlayWindow>(true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->content && w->top_buttons && w->confetti_position && w->tool_move_tutorial &&
                w->hall_move_tutorial && w->canvas_overlay && w->canvas_screen && w->main_menu_elements &&
                w->options_widget && w->exit_popup && w->play_panel && w->title && w->gdpr && w->captcha_popup &&
                w->black_screen);
    const auto* fade = w->hall_move_tutorial->get_component<STween>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->tween_name, "color_tween");
    const PlayPanel* p = w->play_panel.get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->home_button && p->rate_us_button && p->haptic_button_line && p->level_progress && p->sound_button &&
                p->tool_progress_bar && p->tool_icons);
    // One icon for every tool a procedure can ask for (the bowl never is), matched by lower-case name.
    for (int t = 0; t <= static_cast<int>(DentalToolType::Braces); ++t) {
        const std::string_view name = dental_tool_name(static_cast<DentalToolType>(t));
        if (name == "bowl") continue;
        bool found = false;
        for (const auto& child : p->tool_icons->children()) {
            std::string lower = child->name();
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            found = found || lower == name;
        }
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(GameSceneTest, RigEffectsTouchAndViewAreSetUp) {
    const SCamera* rig = SCamera::i();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->main_camera);
    EXPECT_FLOAT_EQ(rig->min_x, layout::CAMERA_MIN_X);
    EXPECT_FLOAT_EQ(rig->max_x, layout::CAMERA_MAX_X);
    EXPECT_FLOAT_EQ(rig->absolute_min_x, layout::CAMERA_ABSOLUTE_MIN_X);
    EXPECT_FLOAT_EQ(rig->absolute_max_x, layout::CAMERA_ABSOLUTE_MAX_X);

    const Vesper::SEffectFactory* factory = Vesper::SEffectFactory::i();
    ASSERT_NE(factory, nullptr);
    ASSERT_TRUE(factory->purifier_list);
    for (const char* name : {"general", "comic", "score", "bullet_hit", "ripples"})
        EXPECT_GE(factory->purifier_list->index_of(name), 0) << name;

    const auto* touch = Vesper::World::TouchController::i();
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->hallway_camera_controller);
    EXPECT_NE(touch->character_hit_mask, 0u);

    const auto* view = Vesper::World::SCameraView::i();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->handles.size(), 4u);
}

}  // namespace
