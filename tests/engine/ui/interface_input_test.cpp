#include "engine/ui/interface_input.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/input/finger_script_player.h"
#include "engine/input/fingers.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

class InterfaceInputTest : public testing_support::EngineTest {
protected:
    static Canvas* canvas(const char* name, int order = 0) {
        auto* c = GameObject::create(name)->add_component<Canvas>();
        c->set_sorting_order(order);
        return c;
    }
    // An element of `size` whose centre sits `at` canvas units from its parent's centre.
    template <class G = Image>
    static G* element(const char* name, Transform& parent, Vec2 at, Vec2 size) {
        GameObject* o = GameObject::create(name, &parent);
        auto* rt = o->add_component<RectTransform>();
        rt->set_size_delta(size);
        rt->set_anchored_position(at);
        return o->add_component<G>();
    }
    static std::vector<std::string> names(const std::vector<Graphic*>& hits) {
        std::vector<std::string> out;
        for (const Graphic* g : hits) out.push_back(g->name());
        return out;
    }
    FingerScript parse(const std::string& text) {
        std::string error;
        auto s = FingerScript::parse(text, error);
        EXPECT_TRUE(s) << error;
        return s ? *s : FingerScript{};
    }
    // A 200 x 100 play button, its centre 300 right of and 200 below the canvas centre.
    Button* play_button() {
        Canvas* ui = canvas("UI");
        Button* b = element("Play", ui->transform(), {300, -200}, {200, 100})->game_object().add_component<Button>();
        b->on_click().add([this] { ++clicks; });
        return b;
    }
    int clicks = 0;
};

TEST_F(InterfaceInputTest, ScriptedTapOnAButtonPathFiresItsClickOnce) {
    for (const char* screen_size : {"[1280, 720]", "[2560, 1440]", "[1000, 1000]"}) {
        SCOPED_TRACE(screen_size);
        restart();
        clicks = 0;
        play_button();
        FingerScriptPlayer player(
            parse(std::string("{\"screen\": ") + screen_size + ", \"actions\": [{\"at\": 0, \"tap\": \"UI/Play\"}]}"));
        player.start();
        run_frames(5);
        EXPECT_TRUE(player.errors().empty());
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(InterfaceInputTest, FingerOnAButtonRaisesItsEventsWithTheOverInterfaceFlagSet) {
    play_button();
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        return [&seen, what](const Finger& f) {
            seen.push_back(std::string(what) + (f.start_over_interface ? " ui" : " world"));
        };
    };
    fingers().on_finger_down().add(record("down"));
    fingers().on_finger_set().add(record("set"));
    fingers().on_finger_up().add(record("up"));
    fingers().on_finger_tap().add(record("tap"));
    // The button's centre is (940, 160) from the bottom-left, (940, 560) from the top-left.
    fingers().press(0, {940, 560});
    fingers().press(1, {100, 100});
    run_frames(1);
    fingers().release(0, {945, 565});
    fingers().release(1, {100, 100});
    run_frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down ui", "down world", "set ui", "set world", "up ui", "tap ui",
                                              "up world", "tap world"}));
    EXPECT_EQ(clicks, 1);
}

struct PressCase {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    int clicks;
};

TEST_F(InterfaceInputTest, ClickNeedsThePressAndReleaseOnTheButtonWithinTheTapDistance) {
    const PressCase cases[] = {
        {"press and release inside", {{935, 555}, {942, 561}}, 1},
        {"slides 130 px across the button", {{900, 550}, {1030, 550}}, 0},
        {"wanders 30 px and comes back", {{940, 560}, {970, 560}, {940, 560}}, 0},
        {"released outside", {{940, 560}, {940, 580}, {940, 620}}, 0},
        {"pressed outside, released inside", {{940, 620}, {940, 560}}, 0},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        clicks = 0;
        Button* b = play_button();
        b->game_object().transform().set_local_scale({1.3f, 1.0f, 1.0f});  // 260 wide: x 810..1070
        fingers().press(0, c.path.front());
        run_frames(1);
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            fingers().move(0, c.path[i]);
            run_frames(1);
        }
        fingers().release(0, c.path.back());
        run_frames(1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(InterfaceInputTest, HitTestListsFrontMostFirst) {
    Canvas* back = canvas("Back");
    Image* panel = element("Panel", back->transform(), {0, 0}, {400, 400});
    element("Icon", panel->transform(), {0, 0}, {100, 100});
    element<Text>("Label", back->transform(), {0, 0}, {100, 100});
    element("Passive", back->transform(), {0, 0}, {100, 100})->set_raycast_target(false);
    element("Hidden", back->transform(), {0, 0}, {100, 100})->game_object().set_active(false);
    element("Off", back->transform(), {0, 0}, {100, 100})->set_enabled(false);
    element("Elsewhere", back->transform(), {500, 0}, {100, 100});
    Canvas* front = canvas("Front", 1);
    element("Popup", front->transform(), {0, 0}, {50, 50});
    const Vec2 centre{640, 360};
    EXPECT_EQ(names(interface_input().hits_at(centre)), (std::vector<std::string>{"Popup", "Label", "Icon", "Panel"}));
    EXPECT_EQ(names(interface_input().hits_at({640 + 150, 360})), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(interface_input().is_over_interface({640 + 550, 360}));
    EXPECT_FALSE(interface_input().is_over_interface({10, 10}));
    front->set_enabled(false);
    EXPECT_EQ(names(interface_input().hits_at(centre)).front(), "Label");
}

TEST_F(InterfaceInputTest, CanvasScalesItsReferenceResolutionByWidthOrHeight) {
    screen().set_size(1000, 1000);
    Canvas* c = canvas("UI");
    c->set_match(Canvas::Match::Width);
    EXPECT_FLOAT_EQ(c->scale_factor(), 1000.0f / 1280.0f);
    EXPECT_EQ(c->size(), Vec2(1280, 1280));
    // A corner badge anchored to the top right stays in the screen's top-right corner.
    GameObject* badge = GameObject::create("Badge", &c->transform());
    auto* rt = badge->add_component<RectTransform>();
    rt->set_anchor_min({1, 1});
    rt->set_anchor_max({1, 1});
    rt->set_pivot({1, 1});
    rt->set_size_delta({128, 128});
    rt->set_anchored_position({0, 0});
    badge->add_component<Image>();
    const auto centre = interface_input().screen_center(*badge);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 950.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 950.0f, 1e-3f);
    c->set_match(Canvas::Match::Height);
    screen().set_size(2000, 1000);
    EXPECT_EQ(c->size(), Vec2(1440, 720));
    EXPECT_NEAR(interface_input().screen_center(*badge)->x, 2000.0f - 64.0f * 1000.0f / 720.0f, 1e-2f);
    // Expanding keeps the whole reference on the screen: the narrower side decides.
    c->set_match(Canvas::Match::Expand);
    for (const auto& [w, h, size] : std::vector<std::tuple<int, int, Vec2>>{
             {960, 720, {1280, 960}}, {2560, 1080, {2560.0f / 1.5f, 720}}, {390, 844, {1280, 844 * 1280.0f / 390}}}) {
        screen().set_size(w, h);
        EXPECT_NEAR(c->size().x, size.x, 1e-2f) << w << "x" << h;
        EXPECT_NEAR(c->size().y, size.y, 1e-2f) << w << "x" << h;
    }
}

TEST_F(InterfaceInputTest, ButtonDestroyedInItsOwnClickHandlerIsSafe) {
    int later_handler = 0;
    Button* b = play_button();
    b->on_click().add([b] { destroy_immediate(&b->game_object()); });
    b->on_click().add([&] { ++later_handler; });
    fingers().press(0, {940, 560});
    run_frames(1);
    fingers().release(0, {940, 560});
    run_frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later_handler, 0) << "the button and its handlers are gone";
    EXPECT_EQ(scenes().find("UI/Play"), nullptr);

    // A deferred destroy leaves the button until the frame ends: every handler still runs.
    Button* again =
        element("Again", scenes().find("UI")->transform(), {0, 0}, {100, 100})->game_object().add_component<Button>();
    again->on_click().add([again] { destroy(&again->game_object()); });
    again->on_click().add([&] { ++later_handler; });
    fingers().press(0, {640, 360});
    run_frames(1);
    fingers().release(0, {640, 360});
    run_frames(1);
    EXPECT_EQ(later_handler, 1);
    EXPECT_EQ(scenes().find("UI/Again"), nullptr);
}

}  // namespace
