#include "engine/ui/screen_area.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/input/fingers.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_input.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// A landscape phone with a notch: 2532 x 1170 pixels, the notch (and the rounded corners) 141 pixels in
// at the left and the right, the home bar 63 pixels up from the bottom.
constexpr int WIDTH = 2532;
constexpr int HEIGHT = 1170;
constexpr Screen::Insets NOTCH{0, 141, 63, 141};

Rect screen_rect_of(const GameObject& object) {
    const std::array<Vec3, 4> c = object.get_component<RectTransform>()->world_corners();
    return Rect::from_min_max(c[0].xy(), c[2].xy());
}

void expect_rect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

using ScreenSafeRectTest = testing_support::EngineTest;

TEST_F(ScreenSafeRectTest, InsetsLeaveTheirEdgesOutNegativesCountAsZeroAndNoneTakesMoreThanAQuarter) {
    struct Case {
        Screen::Insets insets;
        Rect safe;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {0, 0, 2532, 1170}},
             {NOTCH, {141, 63, 2250, 1107}},
             {{141, 0, 102, 0}, {0, 102, 2532, 927}},
             {{-5, -1, 0, 20}, {20, 0, 2512, 1170}},
             {{5000, 0, 0, 5000}, {633, 0, 1899, 877.5f}},
         }) {
        screen().set_size(WIDTH, HEIGHT);
        screen().set_safe_insets(c.insets);
        expect_rect(screen().safe_rect(), c.safe,
                    std::to_string(c.insets.top) + "," + std::to_string(c.insets.right) + "," +
                        std::to_string(c.insets.bottom) + "," + std::to_string(c.insets.left));
    }
}

class ScreenAreaTest : public testing_support::EngineTest {
protected:
    // A 1280 x 720 expanding canvas as the play window has: its controls in a safe area, a backdrop there
    // reaching out to the whole screen, a button in each top corner.
    void SetUp() override {
        EngineTest::SetUp();
        screen().set_size(WIDTH, HEIGHT);
        canvas = GameObject::create("UI")->add_component<Canvas>();
        canvas->set_match(Canvas::Match::Expand);
        GameObject* safe = stretched("Content", canvas->transform());
        safe->add_component<ScreenArea>();
        backdrop = stretched("Backdrop", safe->transform());
        backdrop->add_component<ScreenArea>()->set_area(ScreenArea::Area::Whole);
        backdrop->add_component<Image>();
        // The backdrop is shown only with a dialog: it stays out of the buttons' way until then.
        backdrop->set_active(false);
        home = corner_button("Home", safe->transform(), {0, 1}, {70, -70});
        options = corner_button("Options", safe->transform(), {1, 1}, {-80, -70});
    }

    static GameObject* stretched(const char* name, Transform& parent) {
        GameObject* o = GameObject::create(name, &parent);
        auto* rt = o->add_component<RectTransform>();
        rt->set_anchor_min({0, 0});
        rt->set_anchor_max({1, 1});
        rt->set_size_delta({0, 0});
        return o;
    }

    Button* corner_button(const char* name, Transform& parent, Vec2 anchor, Vec2 at) {
        GameObject* o = GameObject::create(name, &parent);
        auto* rt = o->add_component<RectTransform>();
        rt->set_anchor_min(anchor);
        rt->set_anchor_max(anchor);
        rt->set_size_delta({96, 96});
        rt->set_anchored_position(at);
        o->add_component<Image>();
        auto* b = o->add_component<Button>();
        b->on_click().add([this, name] { clicked.emplace_back(name); });
        return b;
    }

    // A finger's tap at an engine screen point (the gesture layer takes points from the top-left corner).
    static void tap(Vec2 point) {
        const Vec2 at = screen().to_top_left(point);
        fingers().press(0, at);
        run_frames(1);
        fingers().release(0, at);
        run_frames(2);
    }

    Canvas* canvas = nullptr;
    GameObject* backdrop = nullptr;
    Button* home = nullptr;
    Button* options = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(ScreenAreaTest, InsetsPushTheTopRowInwardWithTheirTouchAreasAndTheBackdropStillCoversTheScreen) {
    run_frames(1);
    // No insets: the buttons sit at the screen's corners, as they always have (scale 1170 / 720).
    const float plain = HEIGHT / 720.0f;
    const Rect home_plain = screen_rect_of(home->game_object());
    expect_rect(home_plain, {22 * plain, HEIGHT - 118 * plain, 96 * plain, 96 * plain}, "home, no insets");

    screen().set_safe_insets(NOTCH);
    run_frames(1);
    // The whole 1280 x 720 layout now fits the safe area's 2250 x 1107 pixels: it is 1107 / 720 to a unit,
    // and each corner button keeps its place from the safe area's corner.
    const float k = 1107.0f / 720.0f;
    EXPECT_NEAR(canvas->scale_factor(), k, 1e-5f);
    const Rect home_rect = screen_rect_of(home->game_object());
    const Rect options_rect = screen_rect_of(options->game_object());
    expect_rect(home_rect, {141 + 22 * k, HEIGHT - 118 * k, 96 * k, 96 * k}, "home under the notch");
    expect_rect(options_rect, {WIDTH - 141 - 128 * k, HEIGHT - 118 * k, 96 * k, 96 * k}, "options");

    // A finger where the home button used to be (under the notch now) reaches nothing; on its new place,
    // and on the options button's, it taps them.
    tap(home_plain.center());
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(interface_input().hits_at(home_plain.center()).empty());
    tap(home_rect.center());
    tap(options_rect.center());
    EXPECT_EQ(clicked, (std::vector<std::string>{"Home", "Options"}));

    // The backdrop, shown, still reaches every edge and corner of the screen, the notch's included.
    backdrop->set_active(true);
    expect_rect(screen_rect_of(*backdrop), {0, 0, WIDTH, HEIGHT}, "backdrop");
    for (const Vec2 corner : {Vec2{1, 1}, Vec2{WIDTH - 1, 1}, Vec2{1, HEIGHT - 1}, Vec2{WIDTH - 1, HEIGHT - 1}}) {
        const std::vector<Graphic*> hits = interface_input().hits_at(corner);
        ASSERT_FALSE(hits.empty()) << corner.x << "," << corner.y;
        EXPECT_EQ(hits.front()->name(), "Backdrop");
    }

    // Insets that go away (the phone turned, the page told again) put everything back.
    backdrop->set_active(false);
    screen().set_safe_insets({});
    run_frames(1);
    expect_rect(screen_rect_of(home->game_object()), home_plain, "home, the insets gone");
}

}  // namespace
