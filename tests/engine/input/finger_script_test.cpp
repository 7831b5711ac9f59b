#include "engine/input/finger_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/camera/camera.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/finger_script_player.h"
#include "engine/input/fingers.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

struct BadScript {
    const char* text;
    const char* error;  // a fragment the message must contain
};

TEST(FingerScriptTest, MalformedScriptsAreRefusedNamingTheActionAndTheFault) {
    const BadScript cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {"{\"actions\": [", "not JSON"},
        {"{\"screen\": [1280, 720]}", "\"actions\" must be a list"},
        {"{\"screen\": [0, 720], \"actions\": []}", "\"screen\" must be [width, height]"},
        {"{\"screen\": [1280.5, 720], \"actions\": []}", "\"screen\" must be [width, height]"},
        {"{\"dpi\": -3, \"actions\": []}", "\"dpi\" must be a positive number"},
        {"{\"actions\": [], \"fps\": 60}", "unknown key \"fps\""},
        {"{\"actions\": [7]}", "actions[0]: an action must be an object"},
        {"{\"actions\": [{\"at\": 1}]}", "actions[0]: needs exactly one of"},
        {"{\"actions\": [{\"at\": 1, \"tap\": [1, 1], \"up\": true}]}", "actions[0]: needs exactly one of"},
        {"{\"actions\": [{\"tap\": [1, 1]}]}", "actions[0] (tap): \"at\" must be a number of seconds"},
        {"{\"actions\": [{\"at\": -1, \"tap\": [1, 1]}]}", "actions[0] (tap): \"at\" must be"},
        {"{\"actions\": [{\"at\": 1, \"tap\": [1, 1], \"fingr\": 1}]}", "actions[0] (tap): unknown key \"fingr\""},
        {"{\"actions\": [{\"at\": 1, \"tap\": [1, 1], \"finger\": 1.5}]}", "\"finger\" must be a whole number"},
        {"{\"actions\": [{\"at\": 1, \"tap\": [1, 1], \"finger\": 40}]}", "\"finger\" must be a whole number"},
        {"{\"actions\": [{\"at\": 1, \"tap\": [1]}]}", "actions[0] (tap): a target must be a screen point"},
        {"{\"actions\": [{\"at\": 1, \"tap\": \"\"}]}", "an object path must not be empty"},
        {"{\"actions\": [{\"at\": 1, \"tap\": [1300, 10]}]}", "is outside the 1280x720 screen"},
        {"{\"screen\": [800, 600], \"actions\": [{\"at\": 1, \"down\": [810, 10]}]}", "outside the 800x600 screen"},
        {"{\"actions\": [{\"at\": 1, \"up\": false}]}", "actions[0] (up): \"up\" must be true"},
        {"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": [1, 1], \"to\": [2, 2]}}]}", "\"seconds\" of a drag"},
        {"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": [1, 1], \"seconds\": 1}}]}", "\"drag\" needs \"to\""},
        {"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": 3, \"to\": [2, 2], \"seconds\": 1}}]}", "\"from\": a target"},
        {"{\"actions\": [{\"at\": 2, \"tap\": [1, 1]}, {\"at\": 1, \"tap\": [1, 1]}]}",
         "actions[1] (tap): \"at\" 1 is earlier than the action before it (2)"},
        {"{\"actions\": [{\"at\": 1, \"move\": [1, 1]}]}", "actions[0] (move): finger 0 is not down"},
        {"{\"actions\": [{\"at\": 1, \"up\": true, \"finger\": 2}]}", "actions[0] (up): finger 2 is not down"},
        {"{\"actions\": [{\"at\": 1, \"down\": [1, 1]}, {\"at\": 2, \"tap\": [1, 1]}]}",
         "actions[1] (tap): finger 0 is already down (since actions[0])"},
        {"{\"actions\": [{\"at\": 1, \"drag\": {\"from\": [1, 1], \"to\": [9, 9], \"seconds\": 2}},"
         " {\"at\": 2, \"down\": [1, 1]}]}",
         "actions[1] (down): starts at 2, before the drag of actions[0] ends at 3"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(FingerScript::parse(c.text, error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(FingerScriptTest, ValidScriptBecomesAPlan) {
    std::string error;
    const auto script = FingerScript::parse(R"({"screen": [800, 600], "dpi": 320, "actions": [
        {"at": 0.5, "tap": "Hallway/Fox"},
        {"at": 1, "down": [10, 20], "finger": 1},
        {"at": 1, "drag": {"from": [0, 0], "to": [800, 600], "seconds": 0.25}},
        {"at": 1.5, "up": true, "finger": 1}]})",
                                            error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->width, 800);
    EXPECT_FLOAT_EQ(script->dpi, 320.0f);
    ASSERT_EQ(script->actions.size(), 4u);
    EXPECT_FALSE(script->actions[0].target.is_point);
    EXPECT_EQ(script->actions[0].target.path, "Hallway/Fox");
    EXPECT_EQ(script->actions[1].finger, 1);
    EXPECT_EQ(script->actions[1].target.point, Vec2(10, 20));
    EXPECT_EQ(script->actions[2].kind, FingerAction::Kind::Drag);
    EXPECT_EQ(script->actions[2].to.point, Vec2(800, 600));
    EXPECT_DOUBLE_EQ(script->actions[2].seconds, 0.25);
}

class FingerScriptPlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::clock().set_fixed_delta_time(0.02f);  // 50 frames a second of script time
        fingers().on_finger_down().add([this](const Finger& f) { log("down", f); });
        fingers().on_finger_up().add([this](const Finger& f) { log("up", f); });
        fingers().on_finger_tap().add([this](const Finger& f) { log("tap", f); });
    }
    void log(const char* what, const Finger& f) {
        const Vec2 p = screen().to_top_left(f.screen_position);
        events.push_back(std::string(what) + " @" + std::to_string(engine::clock().frame_count()) + " (" +
                         std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")");
    }
    FingerScript parse(const char* text) {
        std::string error;
        auto s = FingerScript::parse(text, error);
        EXPECT_TRUE(s) << error;
        return s ? *s : FingerScript{};
    }
    std::vector<std::string> events;
};

TEST_F(FingerScriptPlayerTest, ActionsFallOnTheFirstFrameThatReachesThem) {
    FingerScriptPlayer player(parse(R"({"screen": [640, 480], "dpi": 240, "actions": [
        {"at": 0.1, "tap": [10, 20]},
        {"at": 0.1, "down": [50, 60], "finger": 1},
        {"at": 0.15, "up": true, "finger": 1}]})"));
    player.start();
    EXPECT_EQ(screen().width(), 640);
    EXPECT_FLOAT_EQ(screen().density(), 1.5f);
    run_frames(12, 1.0f / 60.0f);  // frame times do not matter, only frame count x fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"down @5 (10,20)", "down @5 (50,60)", "up @7 (10,20)", "tap @7 (10,20)",
                                                "up @8 (50,60)", "tap @8 (50,60)"}));
    EXPECT_TRUE(player.finished());
}

TEST_F(FingerScriptPlayerTest, DragMovesInAStraightLineEveryFrameThenLifts) {
    FingerScriptPlayer player(parse(R"({"actions": [
        {"at": 0.02, "drag": {"from": [100, 100], "to": [200, 300], "seconds": 0.1}}]})"));
    std::vector<Vec2> held;
    fingers().on_finger_set().add([&](const Finger& f) { held.push_back(screen().to_top_left(f.screen_position)); });
    player.start();
    run_frames(10);
    const std::vector<Vec2> want = {{100, 100}, {120, 140}, {140, 180}, {160, 220}, {180, 260}, {200, 300}};
    ASSERT_EQ(held.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(held[i].x, want[i].x, 1e-3f);
        EXPECT_NEAR(held[i].y, want[i].y, 1e-3f);
    }
    EXPECT_EQ(events.back(), "up @7 (200,300)");
    EXPECT_TRUE(player.finished());
}

TEST_F(FingerScriptPlayerTest, SwipeRaisesFingerSetEveryFrameWithItsMeanMovementInBothUnits) {
    GameObject* cam = GameObject::create("Camera");
    cam->transform().set_position({0, 0, -10});
    auto* c = cam->add_component<Camera>();
    c->set_orthographic(true);
    c->set_orthographic_size(3.6f);  // 720 px show 7.2 units: 100 px per unit
    c->set_tagged_main(true);
    // 400 px to the right in 0.2 s: 40 px a frame at 50 frames a second of script time.
    FingerScriptPlayer player(parse(R"({"dpi": 320, "actions": [
        {"at": 0, "drag": {"from": [200, 360], "to": [600, 360], "seconds": 0.2}}]})"));
    std::vector<Vec2> scaled;
    std::vector<Vec3> world;
    fingers().on_finger_set().add([&](const Finger&) {
        const auto touching = fingers().touching();
        scaled.push_back(Fingers::scaled_delta(touching));
        world.push_back(Fingers::world_delta(touching, 10.0f));
    });
    player.start();
    run_frames(15);
    ASSERT_EQ(scaled.size(), 11u) << "every frame from the press to the arrival";
    EXPECT_EQ(scaled[0], Vec2(0, 0));
    for (size_t i = 1; i < scaled.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(scaled[i].x, 20.0f, 1e-3f);  // 40 px at twice the reference density
        EXPECT_NEAR(scaled[i].y, 0.0f, 1e-3f);
        EXPECT_NEAR(world[i].x, 0.4f, 1e-4f);
        EXPECT_NEAR(world[i].y, 0.0f, 1e-4f);
    }
}

TEST_F(FingerScriptPlayerTest, ActionForAFingerStillTappingWaitsForTheTapToEnd) {
    FingerScriptPlayer player(parse(R"({"actions": [
        {"at": 0.02, "tap": [10, 10]}, {"at": 0.04, "down": [30, 30]}]})"));
    player.start();
    run_frames(5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"down @1 (10,10)", "down @3 (30,30)", "up @3 (10,10)", "tap @3 (10,10)"}));
}

TEST_F(FingerScriptPlayerTest, ObjectTargetIsSeenThroughTheMainCamera) {
    GameObject* cam = GameObject::create("Camera");
    cam->transform().set_position({0, 0, -10});
    auto* c = cam->add_component<Camera>();
    c->set_orthographic(true);
    c->set_tagged_main(true);
    GameObject* hallway = GameObject::create("Hallway");
    GameObject::create("Fox", &hallway->transform())->transform().set_position({2.5f, -1.25f, 0});
    FingerScriptPlayer player(parse(R"({"actions": [
        {"at": 0, "tap": "Hallway/Fox"}, {"at": 0.1, "tap": "Hallway/Wolf"}]})"));
    log::Capture capture;
    player.start();
    run_frames(10);
    // 720 px show 10 units: 72 px per unit, from the screen centre (640, 360).
    EXPECT_EQ(events.front(), "down @1 (820,450)");
    ASSERT_EQ(player.errors().size(), 1u);
    EXPECT_NE(player.errors()[0].find("actions[1] (tap)"), std::string::npos);
    EXPECT_NE(player.errors()[0].find("no active object at \"Hallway/Wolf\""), std::string::npos);
    EXPECT_EQ(capture.errors(), 1);
}

}  // namespace
