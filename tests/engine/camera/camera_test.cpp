#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/camera/cameras.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    static Camera* make_camera(const char* name, Vec3 position) {
        GameObject* o = GameObject::create(name);
        o->transform().set_position(position);
        return o->add_component<Camera>();
    }
};

void expect_near(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeightAtEveryZoom) {
    Camera* cam = make_camera("cam", {2.0f, 1.0f, -10.0f});
    cam->set_orthographic(true);
    for (const float size : {2.5f, 5.0f, 6.71f, 12.0f}) {
        SCOPED_TRACE(size);
        cam->set_orthographic_size(size);
        const float half_width = size * 1280.0f / 720.0f;
        // Screen points: pixels from the bottom-left, z = distance in front of the camera.
        expect_near(cam->screen_to_world_point({640.0f, 360.0f, 10.0f}), {2.0f, 1.0f, 0.0f});
        expect_near(cam->screen_to_world_point({0.0f, 720.0f, 10.0f}), {2.0f - half_width, 1.0f + size, 0.0f});
        expect_near(cam->world_to_screen_point({2.0f + half_width, 1.0f - size, 0.0f}), {1280.0f, 0.0f, 10.0f});
        const Ray ray = cam->screen_point_to_ray({320.0f, 540.0f});
        expect_near(ray.direction, {0.0f, 0.0f, 1.0f});
        expect_near(ray.point_at(10.0f - cam->near_clip_plane()), {2.0f - half_width * 0.5f, 1.0f + size * 0.5f, 0.0f});
    }
}

TEST_F(CameraTest, PerspectiveRayPassesThroughTheProjectedPoint) {
    Camera* cam = make_camera("cam", {1.0f, -2.0f, -12.0f});
    cam->transform().set_euler_angles({10.0f, -15.0f, 5.0f});
    cam->set_field_of_view(50.0f);
    for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{3, 2, 1}, Vec3{-4, -1, 6}}) {
        const Vec3 s = cam->world_to_screen_point(world);
        expect_near(cam->screen_to_world_point(s), world, 2e-3f);
        const Ray ray = cam->screen_point_to_ray(s.xy());
        const float along = Vec3::dot(world - ray.origin, ray.direction);
        expect_near(ray.point_at(along), world, 2e-3f);
    }
    // At distance d the visible height is 2 d tan(fov / 2).
    cam->transform().set_rotation(Quat::identity());
    const float top = cam->viewport_to_world_point({0.5f, 1.0f, 10.0f}).y;
    EXPECT_NEAR(top - (-2.0f), 10.0f * std::tan(25.0f * 3.14159265f / 180.0f), 1e-3f);
}

TEST_F(CameraTest, ViewportRectMapsToItsPartOfTheScreen) {
    screen().set_size(1000, 500);
    Camera* cam = make_camera("cam", {0.0f, 0.0f, -10.0f});
    cam->set_orthographic(true);
    cam->set_rect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_EQ(cam->pixel_rect(), Rect(500, 0, 500, 500));
    expect_near(cam->screen_to_world_point({750.0f, 250.0f, 10.0f}), {0.0f, 0.0f, 0.0f});
    expect_near(cam->world_to_viewport_point({5.0f, 5.0f, 0.0f}), {1.0f, 1.0f, 10.0f});
}

TEST_F(CameraTest, MainCameraIsTheExplicitOneOrTheFirstTaggedEnabledOne) {
    Camera* a = make_camera("a", {});
    Camera* b = make_camera("b", {});
    EXPECT_EQ(cameras().main(), nullptr);
    b->set_tagged_main(true);
    a->set_tagged_main(true);
    EXPECT_EQ(cameras().main(), a);
    a->set_enabled(false);
    EXPECT_EQ(cameras().main(), b);
    cameras().set_main(a);
    EXPECT_EQ(cameras().main(), b) << "a disabled camera is never the main one";
    a->set_enabled(true);
    cameras().set_main(a);
    EXPECT_EQ(cameras().main(), a);
    const Ref<Camera> kept = cameras().main();
    destroy(&a->game_object());
    EXPECT_EQ(cameras().main(), b);
    run_frames(1);
    EXPECT_FALSE(kept) << "a main camera kept past its destroy reads as empty";
}

TEST_F(CameraTest, RenderHooksRunAroundEachCameraInDepthOrder) {
    Camera* front = make_camera("front", {});
    make_camera("back", {});
    front->set_depth(1.0f);
    std::vector<std::string> calls;
    int after = 0;
    const int before = cameras().add_before_render([&](Camera& c) { calls.push_back("before " + c.name()); });
    after = cameras().add_after_render([&](Camera& c) {
        calls.push_back("after " + c.name());
        cameras().remove_after_render(after);  // removing itself while the hooks run is safe
    });
    cameras().set_renderer([&](Camera& c) { calls.push_back("draw " + c.name()); });
    run_frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"before back", "draw back", "after back", "before front", "draw front"}));
    cameras().remove_before_render(before);
    cameras().set_renderer(nullptr);
    calls.clear();
    run_frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CameraTest, RenderHooksThatDestroyCamerasSkipWhatDied) {
    Camera* first = make_camera("first", {});
    Camera* second = make_camera("second", {});
    Camera* third = make_camera("third", {});
    second->set_depth(1.0f);
    third->set_depth(2.0f);
    const Ref<GameObject> doomed = &second->game_object();
    std::vector<std::string> calls;
    cameras().add_before_render([&](Camera& c) {
        if (&c == first) destroy_immediate(doomed.get());      // a camera still to render this frame
        if (&c == third) destroy_immediate(&c.game_object());  // the camera being rendered
    });
    cameras().add_before_render([&](Camera& c) { calls.push_back("before " + c.name()); });
    cameras().add_after_render([&](Camera& c) { calls.push_back("after " + c.name()); });
    cameras().set_renderer([&](Camera& c) { calls.push_back("draw " + c.name()); });
    run_frames(1);
    const std::vector<std::string> only_first = {"before first", "draw first", "after first"};
    EXPECT_EQ(calls, only_first);
    calls.clear();
    run_frames(1);
    EXPECT_EQ(calls, only_first);
}

}  // namespace
