// The hallway under a finger: swipes pan the camera rig with a rubber-band edge and spring back, flicks
// glide on and slow down, taps find the waiting animal under the finger, and locks and states gate it all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "dental/hallway_camera_controller.h"
#include "dental/hallway_hint.h"
#include "dental/hallway_prop.h"
#include "dental/touch_controller.h"
#include "dental/waiting_patient.h"
#include "dental/world_fixture.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/input/fingers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/resources/data_dir.h"
#include "presentation/camera/scamera.h"
#include "presentation/tween/stween_rotate_euler.h"
#include "ui/play_window.h"
#include "world/camera_system.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/world_authoring.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Vesper::World::GameState;
using Vesper::World::TouchController;

constexpr int PATIENT_LAYER = 8;

class HallwayTouch : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The world boots the framework, which opens its databases in the data folder.
        engine::set_data_dir(data_folder.path());
        runtime = dental_test::make_runtime(GameState::Hallway);
        ASSERT_TRUE(runtime);
        GameObject* rig_object = GameObject::create("CameraRig");
        rig_object->transform().set_position({10.0f, 0.0f, -10.0f});
        rig = rig_object->add_component<SCamera>();
        rig->min_x = 0.0f;
        rig->max_x = 32.0f;
        rig->absolute_min_x = -3.0f;
        rig->absolute_max_x = 35.0f;
        GameObject* camera_object = GameObject::create("Main Camera", &rig_object->transform());
        auto* camera = camera_object->add_component<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographic_size(6.71f);
        camera->set_tagged_main(true);
        rig->main_camera = camera;
        controller = rig_object->add_component<HallwayCameraController>();

        GameObject* touch_object = GameObject::create("TouchController");
        touch = touch_object->add_component<TouchController>();
        touch->hallway_camera_controller = controller;
        touch->character_hit_mask = 1u << PATIENT_LAYER;
    }

    float camera_x() const { return rig->transform().position().x; }
    // A screen point (from the top-left, as input sources speak) for a world point.
    Vec2 pixel_of(Vec3 world) const {
        const Vec3 p = rig->main_camera->world_to_screen_point(world);
        return engine::screen().to_top_left({p.x, p.y});
    }
    // Drags one finger from `from` by `step` pixels per frame for `frames` frames, then lifts it.
    void swipe(Vec2 from, float step, int frames, bool lift = true) {
        engine::fingers().press(1, from);
        run_frames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::fingers().move(1, {from.x + step * static_cast<float>(i), from.y});
            run_frames(1);
        }
        if (!lift) return;
        engine::fingers().release(1, {from.x + step * static_cast<float>(frames), from.y});
        run_frames(1);
    }
    static GameObject* add_animal(const std::string& name, Vec3 position) {
        return dental_test::add_waiting_animal(name, position, PATIENT_LAYER);
    }

    testing_support::TempDir data_folder;
    std::shared_ptr<Vesper::World::RuntimeData> runtime;
    SCamera* rig = nullptr;
    HallwayCameraController* controller = nullptr;
    TouchController* touch = nullptr;
};

TEST_F(HallwayTouch, SwipeMovesTheCameraAgainstTheFinger) {
    // 20 px per frame on a 1280 px screen at 40 world units per screen width: 0.625 per frame.
    swipe({640.0f, 360.0f}, -20.0f, 8, false);
    EXPECT_NEAR(camera_x(), 10.0f + 8 * 0.625f, 1e-3f);
    EXPECT_TRUE(controller->zoomyawing());
}

TEST_F(HallwayTouch, SwipePastTheEndOvershootsThenSpringsBackToTheLimit) {
    rig->transform().set_position({31.0f, 0.0f, -10.0f});
    rig->absolute_max_x = 40.0f;
    swipe({640.0f, 360.0f}, -20.0f, 40);
    // Two full moves of 0.625 reach 32.25; each further one goes at 15%.
    const float overshoot = camera_x();
    EXPECT_NEAR(overshoot, 32.25f + 38 * 0.625f * 0.15f, 1e-3f);
    EXPECT_FALSE(controller->under_inertia());  // no glide when the swipe ends outside the limits

    run_frames(3);  // 0.05 s back at 20 units per second
    EXPECT_TRUE(controller->is_tweening());
    EXPECT_NEAR(overshoot - camera_x(), 1.0f, 0.35f);
    run_frames(60);
    EXPECT_FLOAT_EQ(camera_x(), 32.0f);
    EXPECT_FALSE(controller->is_tweening());
}

TEST_F(HallwayTouch, FlickInsideTheLimitsGlidesOnAndSlowsDown) {
    swipe({640.0f, 360.0f}, -16.0f, 10);  // 0.5 units per frame
    const float released_at = camera_x();
    EXPECT_TRUE(controller->under_inertia());
    // The last 0.075 s hold about four or five samples of 0.5.
    EXPECT_NEAR(controller->velocity().x, 2.0f, 0.6f);
    float last = released_at, last_step = 1e9f;
    for (int frame = 0; frame < 30; ++frame) {
        run_frames(1);
        const float step = camera_x() - last;
        EXPECT_GE(step, 0.0f);
        EXPECT_LE(step, last_step + 1e-5f);
        last_step = step;
        last = camera_x();
    }
    EXPECT_GT(camera_x(), released_at + 1.0f);
    run_frames(150);  // the glide ends within SmoothTime
    EXPECT_FALSE(controller->under_inertia());
    const float settled = camera_x();
    run_frames(30);
    EXPECT_FLOAT_EQ(camera_x(), settled);
    EXPECT_LE(settled, rig->max_x);
}

TEST_F(HallwayTouch, GlideStopsAtTheLimit) {
    rig->transform().set_position({30.0f, 0.0f, -10.0f});
    swipe({640.0f, 360.0f}, -16.0f, 3);
    ASSERT_TRUE(controller->under_inertia());
    run_frames(150);
    EXPECT_FLOAT_EQ(camera_x(), 32.0f);
}

TEST_F(HallwayTouch, SwipeEventsNeedMovementOrTwoFingers) {
    engine::fingers().press(1, {600.0f, 300.0f});
    run_frames(2);
    const auto one = engine::fingers().touching();
    EXPECT_FALSE(controller->zoom_yaw(one));
    engine::fingers().press(2, {700.0f, 300.0f});
    run_frames(1);
    EXPECT_TRUE(controller->zoom_yaw(engine::fingers().touching()));
    EXPECT_FLOAT_EQ(camera_x(), 10.0f);

    runtime->state = GameState::TreatmentTransition;
    EXPECT_FALSE(controller->zoom_yaw(engine::fingers().touching()));
}

TEST_F(HallwayTouch, NoScrollingOutsideTheHallwayOrWhileTouchesAreOff) {
    runtime->state = GameState::HallwayStartTransition;
    swipe({640.0f, 360.0f}, -20.0f, 5);
    EXPECT_FLOAT_EQ(camera_x(), 10.0f);

    runtime->state = GameState::Hallway;
    touch->set_disabled(true);
    swipe({640.0f, 360.0f}, -20.0f, 5);
    EXPECT_FLOAT_EQ(camera_x(), 10.0f);

    // A camera left outside the limits springs back only in the hallway.
    touch->set_disabled(false);
    rig->transform().set_position({34.0f, 0.0f, -10.0f});
    runtime->state = GameState::TreatmentTransition;
    run_frames(30);
    EXPECT_FLOAT_EQ(camera_x(), 34.0f);
    runtime->state = GameState::Hallway;
    run_frames(30);
    EXPECT_FLOAT_EQ(camera_x(), 32.0f);
}

TEST_F(HallwayTouch, NoSpringBackWhileTheCameraSystemMovesTheCamera) {
    rig->transform().set_position({34.0f, 0.0f, -10.0f});
    Vesper::World::CameraSystem::init();
    Vesper::World::CameraSystem::start_tween({34.0f, 0.0f, -10.0f}, engine::Quat::identity(), 0.5f, 0.0f, 1, false, {});
    run_frames(20);
    EXPECT_TRUE(controller->is_tweening());
    EXPECT_FLOAT_EQ(camera_x(), 34.0f);
    run_frames(60);
    EXPECT_FLOAT_EQ(camera_x(), 32.0f);
}

TEST_F(HallwayTouch, TapFindsTheAnimalUnderTheFingerAndSendsItToTheOffice) {
    add_animal("FoxGirlSide(Clone)", {12.0f, -2.0f, 0.0f});
    add_animal("PandaBoySide(Clone)", {16.0f, -2.0f, 0.0f});
    struct Case {
        Vec3 world;
        const char* hit;
    };
    for (const Case& c : {Case{{12.0f, -2.0f, 0.0f}, "FoxGirlSide(Clone)"},
                          Case{{16.5f, -1.0f, 0.0f}, "PandaBoySide(Clone)"}, Case{{14.0f, -2.0f, 0.0f}, nullptr}}) {
        SCOPED_TRACE(c.world.x);
        runtime->state = GameState::Hallway;
        const Vec2 at = pixel_of(c.world);
        engine::fingers().press(1, at);
        run_frames(1);
        engine::fingers().release(1, at);
        run_frames(1);
        // A hit starts the walk to the office, which leaves the hallway.
        EXPECT_EQ(runtime->state, c.hit ? GameState::TreatmentTransition : GameState::Hallway);
        if (c.hit) {
            EXPECT_EQ(dental_test::name_of(touch->last_tapped_patient()), c.hit);
        }
    }
    EXPECT_EQ(dental_test::name_of(touch->last_tapped_patient()), "PandaBoySide(Clone)");
}

TEST_F(HallwayTouch, TapsAreIgnoredOutsideTheHallwayAndWhileLocked) {
    add_animal("HareGirlSide(Clone)", {10.0f, 0.0f, 0.0f});
    const Vec2 at = pixel_of({10.0f, 0.0f, 0.0f});
    auto tap = [&] {
        engine::fingers().press(1, at);
        run_frames(1);
        engine::fingers().release(1, at);
        run_frames(1);
        return touch->last_tapped_patient() != nullptr;
    };
    runtime->state = GameState::HallwayStartTransition;
    EXPECT_FALSE(tap());
    runtime->state = GameState::Hallway;
    touch->set_disabled(true);
    EXPECT_FALSE(tap());
    touch->set_disabled(false);
    touch->set_lock_delay(0.1f);
    EXPECT_FALSE(tap());  // 2 frames in
    run_frames(2);
    touch->set_lock_delay(0.1f);  // a new lock replaces the pending unlock
    run_frames(4);
    EXPECT_TRUE(touch->locked());
    run_frames(3);
    EXPECT_FALSE(touch->locked());
    EXPECT_TRUE(tap());
}

TEST_F(HallwayTouch, ADialogOrPausedGameTakesNoTaps) {
    add_animal("MonkeyBoySide(Clone)", {10.0f, 0.0f, 0.0f});
    const Vec2 at = pixel_of({10.0f, 0.0f, 0.0f});
    auto* window = GameObject::create("PlayWindow")->add_component<PlayWindow>();
    runtime->world->play_window = window;
    auto tap = [&] {
        engine::fingers().press(1, at);
        run_frames(1);
        engine::fingers().release(1, at);
        run_frames(1);
        return touch->last_tapped_patient() != nullptr;
    };
    window->visible_dialog = 12345;
    EXPECT_FALSE(tap());
    window->visible_dialog = 0;
    Vesper::World::S::paused() = true;
    EXPECT_FALSE(tap());
    Vesper::World::S::paused() = false;
    EXPECT_TRUE(tap());
}

// The hint after a quiet while: the swipe hand comes back and a finger taps the animal nearest the view's
// middle once; any touch, dialog or pause starts the quiet while again.
class HallwayHintTouch : public HallwayTouch {
protected:
    void SetUp() override {
        HallwayTouch::SetUp();
        GameObject* object = GameObject::create("HallwayHint");
        hint = object->add_component<HallwayHint>();
        GameObject* finger = GameObject::create("TapFinger", &object->transform());
        finger->set_active(false);
        hint->tap_finger = &finger->transform();
        for (const auto& [name, x] : {std::pair{"FoxGirlSide(Clone)", 3.0f}, std::pair{"TigerBoySide(Clone)", 11.5f},
                                      std::pair{"ZebraBoySide(Clone)", 19.0f}})
            runtime->game_characters.emplace_back(add_animal(name, {x, -3.0f, 0.0f})->get_component<WaitingPatient>());
    }
    bool finger_shown() const { return hint->tap_finger->game_object().active_self(); }
    static void run_seconds(float seconds) { run_frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    HallwayHint* hint = nullptr;
};

TEST_F(HallwayHintTouch, AfterEightQuietSecondsAFingerTapsTheAnimalNearestTheView) {
    run_seconds(HallwayHint::IDLE_SECONDS - 0.1f);
    EXPECT_FALSE(finger_shown());
    run_seconds(0.2f);
    ASSERT_TRUE(finger_shown());
    EXPECT_EQ(dental_test::name_of(hint->tapped()), "TigerBoySide(Clone)");
    // Down onto the animal's body, and up again once.
    run_seconds(HallwayHint::TAP_MOVE_SECONDS - 0.1f);
    const Vec3 on_animal = hint->tapped()->transform().position();
    EXPECT_NEAR(hint->tap_finger->position().x, on_animal.x, 0.1f);
    EXPECT_GT(hint->tap_finger->position().y, on_animal.y);
    EXPECT_LT(hint->tap_finger->position().y, on_animal.y + 2.5f);  // within the animal's collider
    run_seconds(HallwayHint::TAP_MOVE_SECONDS + 0.1f);
    EXPECT_FALSE(finger_shown());
    EXPECT_EQ(runtime->state, GameState::Hallway);  // a hint, not a tap: nobody walks
}

TEST_F(HallwayHintTouch, ATouchADialogOrAPauseStartsTheQuietWhileAgain) {
    auto* window = GameObject::create("PlayWindow")->add_component<PlayWindow>();
    runtime->world->play_window = window;
    run_seconds(5.0f);
    engine::fingers().press(1, {100.0f, 100.0f});
    run_frames(1);
    engine::fingers().release(1, {100.0f, 100.0f});
    run_seconds(HallwayHint::IDLE_SECONDS - 1.0f);
    EXPECT_FALSE(finger_shown());
    window->visible_dialog = 12345;
    run_seconds(HallwayHint::IDLE_SECONDS + 1.0f);
    EXPECT_FALSE(finger_shown());
    window->visible_dialog = 0;
    Vesper::World::S::paused() = true;
    run_seconds(HallwayHint::IDLE_SECONDS + 1.0f);
    EXPECT_FALSE(finger_shown());
    Vesper::World::S::paused() = false;
    runtime->state = GameState::TreatmentPickTool;
    run_seconds(HallwayHint::IDLE_SECONDS + 1.0f);
    EXPECT_FALSE(finger_shown());
    runtime->state = GameState::Hallway;
    run_seconds(HallwayHint::IDLE_SECONDS + 0.1f);
    EXPECT_TRUE(finger_shown());
    // A dialog that opens takes a showing hint away at once.
    window->visible_dialog = 12345;
    run_frames(1);
    EXPECT_FALSE(finger_shown());
}

TEST_F(HallwayTouch, ATappedPropWigglesOnceAndNothingElseHappens) {
    constexpr int PROP_LAYER = 15;
    touch->prop_hit_mask = 1u << PROP_LAYER;
    GameObject* object = GameObject::create("Plant");
    object->set_layer(PROP_LAYER);
    object->transform().set_position({12.0f, -2.0f, 0.0f});
    object->add_component<engine::BoxCollider2D>()->set_size({1.0f, 2.0f});
    auto* prop = object->add_component<HallwayProp>();
    auto* wiggle = object->add_component<STweenRotateEuler>();
    wiggle->tween_name = "wiggle";
    wiggle->end_rotation = {0.0f, 0.0f, 7.0f};
    wiggle->tween_time = 0.1f;
    wiggle->loop_type = STweenSettings::LoopType::LoopPingPong;
    wiggle->loops = 2;
    auto* window = GameObject::create("PlayWindow")->add_component<PlayWindow>();
    runtime->world->play_window = window;
    const Vec2 at = pixel_of({12.0f, -2.0f, 0.0f});
    auto tap = [&] {
        engine::fingers().press(1, at);
        run_frames(1);
        engine::fingers().release(1, at);
        run_frames(1);
    };
    window->visible_dialog = 12345;
    tap();
    EXPECT_FALSE(prop->wiggling());
    window->visible_dialog = 0;
    tap();
    EXPECT_TRUE(prop->wiggling());
    EXPECT_EQ(runtime->state, GameState::Hallway);
    EXPECT_EQ(touch->last_tapped_patient(), nullptr);
    run_frames(30);  // two swings there and back
    EXPECT_FALSE(prop->wiggling());
    EXPECT_NEAR(object->transform().euler_angles().z, 0.0f, 1e-3f);
}

}  // namespace
