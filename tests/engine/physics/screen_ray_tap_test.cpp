// A scripted tap reaches a collider through the main camera's screen ray, as the game's touch handling
// finds the animal under a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/input/finger_script_player.h"
#include "engine/input/fingers.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

class ScreenRayTapTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* rig = GameObject::create("Camera");
        rig->transform().set_position({1.0f, 0.5f, -10.0f});
        camera = rig->add_component<Camera>();
        camera->set_orthographic(true);
        camera->set_tagged_main(true);
        GameObject* hallway = GameObject::create("Hallway");
        GameObject* fox = GameObject::create("Fox", &hallway->transform());
        fox->transform().set_position({2.0f, -0.8f, 0.0f});
        fox->add_component<CircleCollider2D>()->set_radius(0.4f);
        fox->set_layer(3);
        // What the game's tap handler does: a 2D ray cast along the camera's ray through the finger.
        fingers().on_finger_tap().add([this](const Finger& f) {
            const Ray ray = cameras().main()->screen_point_to_ray(f.screen_position);
            const RaycastHit2D hit = Physics2D::raycast(ray, 999.0f, 1u << 3);
            tapped.push_back(hit ? hit.collider->name() : "nothing");
        });
    }
    // A screen point [x, y] from the top-left for a world point, as a script would write it.
    std::string pixel_of(Vec3 world) const {
        const Vec2 p = screen().to_top_left(camera->world_to_screen_point(world).xy());
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
    }
    Camera* camera = nullptr;
    std::vector<std::string> tapped;
};

TEST_F(ScreenRayTapTest, TapOnTheObjectPathHitsItsColliderAtEveryZoom) {
    for (const float size : {2.5f, 5.0f, 6.71f, 10.0f}) {
        SCOPED_TRACE(size);
        camera->set_orthographic_size(size);
        tapped.clear();
        // On the object, just inside its edge, and just outside it.
        const std::string text = "{\"actions\": [{\"at\": 0, \"tap\": \"Hallway/Fox\"}, {\"at\": 0.1, \"tap\": " +
                                 pixel_of({2.35f, -0.8f, 0.0f}) +
                                 "}, {\"at\": 0.2, \"tap\": " + pixel_of({2.0f, -0.8f + 0.45f, 0.0f}) + "}]}";
        std::string error;
        auto script = FingerScript::parse(text, error);
        ASSERT_TRUE(script) << error;
        FingerScriptPlayer player(*script, 1.0f / 60.0f);
        player.start();
        run_frames(20);
        EXPECT_TRUE(player.finished());
        EXPECT_EQ(tapped, (std::vector<std::string>{"Fox", "Fox", "nothing"}));
    }
}

}  // namespace
