// The interface on every landscape screen shape from 4:3 to 21:9, and on a notched phone: in the hallway, in
// the surgery during a treatment, in the gum close-up and with each dialog open, every visible control
// lies wholly on the screen (inside its safe area) and no two overlap, while the dialogs' backdrops cover
// the whole screen; the bot plays a whole gum treatment at each shape. Held upright, the game
// stands still behind the turn-the-device picture and goes on once turned back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/headless_game.h"
#include "app/headless/interface_controls.h"
#include "common/temp_dir.h"
#include "dental/gum_surgery.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_input.h"
#include "engine/ui/rect_transform.h"
#include "ui/options_panel.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "world/game_state.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

namespace {

using app::InterfaceControl;
using Vesper::World::GameState;
using Vesper::World::UISystem;
using Vesper::World::WorldSystem;

struct Shape {
    int width, height;
    engine::Screen::Insets insets{};
};

std::string name_of(const testing::TestParamInfo<Shape>& info) {
    const engine::Screen::Insets& i = info.param.insets;
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (i == engine::Screen::Insets{} ? "" : "_notched");
}

// What is wrong with the controls shown now: each one off the screen's safe area and each overlapping pair.
std::vector<std::string> layout_faults(const std::string& situation) {
    const std::vector<InterfaceControl> controls = app::interface_controls();
    // The controls' rectangles are from the top-left corner.
    const engine::Rect safe = engine::screen().safe_rect();
    const float left = safe.x, top = engine::screen().size().y - safe.max().y;
    const float right = safe.max().x, bottom = engine::screen().size().y - safe.y;
    constexpr float SLACK = 0.01f;
    std::vector<std::string> faults;
    for (size_t i = 0; i < controls.size(); ++i) {
        const InterfaceControl& a = controls[i];
        if (a.x < left - SLACK || a.y < top - SLACK || a.x + a.width > right + SLACK || a.y + a.height > bottom + SLACK)
            faults.push_back(situation + ": " + a.path + " leaves the safe area");
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const InterfaceControl& b = controls[j];
            if (a.x + SLACK < b.x + b.width && b.x + SLACK < a.x + a.width && a.y + SLACK < b.y + b.height &&
                b.y + SLACK < a.y + a.height)
                faults.push_back(situation + ": " + a.path + " overlaps " + b.path);
        }
    }
    return faults;
}

bool in_gum_close_up() {
    const GumSurgery* gum = engine::scenes().find_first_object_of_type<GumSurgery>();
    const engine::GameObject* screen = gum ? gum->chosen().screen : nullptr;
    return screen && screen->active_in_hierarchy();
}

class ScreenShapeTest : public testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        app::HeadlessOptions options;
        options.headless = true;
        options.data_dir = (dir.path() / "data").string();
        options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.safe_insets = GetParam().insets;
        options.autoplay = 1;
        // The surgery's chair first, then the gum close-up.
        options.procedures = {
            {"*", "napkin; next; xray; next; syringe; next; scalpel; next; cottonwool; next; antisepticsurgery"}};
        game = std::make_unique<app::HeadlessGame>(options);
        std::string error;
        ASSERT_TRUE(game->prepare(error)) << error;
        game->boot();
    }

    testing_support::TempDir dir;
    std::unique_ptr<app::HeadlessGame> game;
};

TEST_P(ScreenShapeTest, EveryControlIsOnTheScreenAndNoneOverlapAnotherInEverySituation) {
    std::set<std::string> faults, seen;
    const auto look = [&](const std::string& situation) {
        seen.insert(situation);
        for (std::string& f : layout_faults(situation)) faults.insert(std::move(f));
    };
    while (!game->autoplay_done() && game->frames_run() < 60 * 600) {
        game->step();
        const auto runtime = WorldSystem::runtime();
        if (!runtime || game->frames_run() % 15 != 0) continue;
        const PlayWindow* window = UISystem::play_window();
        if (window && window->gdpr && window->gdpr->active_in_hierarchy()) look("consent dialog");
        if (runtime->state == GameState::Hallway) look("hallway");
        if (runtime->state == GameState::TreatmentApplyTool || runtime->state == GameState::TreatmentPickTool)
            look(in_gum_close_up() ? "gum close-up" : "surgery");
    }
    ASSERT_TRUE(game->autoplay_done()) << "the bot did not finish its patient at this shape";
    EXPECT_EQ(seen, (std::set<std::string>{"consent dialog", "hallway", "surgery", "gum close-up"}));
    ASSERT_EQ(WorldSystem::runtime()->state, GameState::Hallway);

    // The options folded out, then each other dialog, one at a time.
    PlayWindow* window = UISystem::play_window();
    ASSERT_NE(window, nullptr);
    window->options_widget->handle_tap();
    for (int i = 0; i < 30; ++i) game->step();
    look("options fold-out");
    UISystem::show_exit_popup(true);
    look("exit confirmation");
    UISystem::show_exit_popup(false);
    UISystem::show_captcha([] {});
    look("parental gate");
    window->captcha_popup->close_tapped();
    std::vector<OptionsPanel*> panels;
    window->content->get_components_in_children(panels, true);
    ASSERT_EQ(panels.size(), 1u);
    panels[0]->game_object().set_active(true);
    look("options panel");
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // Its backdrop dims the whole screen, past the safe area to every edge.
    const engine::GameObject* backdrop = engine::scenes().find("PlayWindow/Content/OptionsPanelBackdrop");
    ASSERT_NE(backdrop, nullptr);
    const auto corners = backdrop->get_component<engine::RectTransform>()->world_corners();
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, engine::screen().size().x, 0.01f);
    EXPECT_NEAR(corners[2].y, engine::screen().size().y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Landscape, ScreenShapeTest,
                         testing::Values(Shape{960, 720}, Shape{1024, 768}, Shape{1180, 820}, Shape{1280, 720},
                                         Shape{1600, 720}, Shape{2560, 1080}, Shape{2532, 1170},
                                         // A notched phone on its side: the notch left, rounded corners
                                         // right, the home bar below.
                                         Shape{2532, 1170, {0, 141, 63, 141}}),
                         name_of);

TEST(UprightScreenTest, TheGameStandsStillBehindTheTurnDevicePictureAndGoesOnWhenTurnedBack) {
    testing_support::TempDir dir;
    app::HeadlessOptions options;
    options.headless = true;
    options.data_dir = (dir.path() / "data").string();
    options.package_dir = FANGWICK_TEST_PACKAGE_DIR;
    options.width = 390;
    options.height = 844;
    app::HeadlessGame game(options);
    std::string error;
    ASSERT_TRUE(game.prepare(error)) << error;
    game.boot();
    for (int i = 0; i < 120; ++i) game.step();
    const auto notice_shown = [] {
        for (const InterfaceControl& c : app::interface_controls())
            if (c.path == "PlayWindow/TurnDevice") return true;
        return false;
    };
    ASSERT_NE(WorldSystem::runtime(), nullptr);
    EXPECT_TRUE(notice_shown());
    EXPECT_TRUE(engine::scenes().find("PlayWindow/TurnDevice/SafeArea/Picture"));
    EXPECT_TRUE(WorldSystem::runtime()->paused);
    // The picture takes every touch: the consent dialog under it cannot be accepted.
    const engine::Vec2 middle = engine::screen().size() * 0.5f;
    EXPECT_EQ(engine::interface_input().hits_at(middle).front()->game_object().name(), "TurnDevice");

    engine::screen().set_size(844, 390);
    game.step();
    EXPECT_FALSE(notice_shown());
    EXPECT_FALSE(engine::scenes().find("PlayWindow/TurnDevice/SafeArea/Picture"));
    EXPECT_FALSE(WorldSystem::runtime()->paused);
    // Upright again after the game paused itself for another reason: turning back leaves that pause alone.
    WorldSystem::pause_game();
    engine::screen().set_size(390, 844);
    game.step();
    engine::screen().set_size(844, 390);
    game.step();
    EXPECT_TRUE(WorldSystem::runtime()->paused);
}

}  // namespace
