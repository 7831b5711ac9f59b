// 2D queries over a scene of 300 colliders: circles, boxes and polygons, turned and scaled, on four
// layers, spread over a 60 x 20 hallway.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

constexpr int COLLIDERS = 300;

std::vector<GameObject*> build_scene() {
    frame_loop().reset();
    Random rng(7);
    std::vector<GameObject*> objects;
    GameObject* root = GameObject::create("Hallway");
    for (int i = 0; i < COLLIDERS; ++i) {
        GameObject* o = GameObject::create("c", &root->transform());
        o->transform().set_position({rng.range(-30.0f, 30.0f), rng.range(-10.0f, 10.0f), 0.0f});
        o->transform().set_euler_angles({0, 0, rng.range(0.0f, 360.0f)});
        o->transform().set_local_scale({rng.range(0.5f, 1.5f), rng.range(0.5f, 1.5f), 1.0f});
        o->set_layer(i % 4);
        switch (i % 3) {
            case 0:
                o->add_component<CircleCollider2D>()->set_radius(rng.range(0.2f, 0.8f));
                break;
            case 1:
                o->add_component<BoxCollider2D>()->set_size({rng.range(0.3f, 1.5f), rng.range(0.3f, 1.5f)});
                break;
            default:
                o->add_component<PolygonCollider2D>()->set_points({{-0.5f, -0.4f}, {0.6f, -0.3f}, {0.2f, 0.7f}});
        }
        objects.push_back(o);
    }
    Physics2D::collider_count();  // first sync
    return objects;
}

std::vector<Vec2> probes() {
    Random rng(11);
    std::vector<Vec2> out;
    for (int i = 0; i < 256; ++i) out.push_back({rng.range(-30.0f, 30.0f), rng.range(-10.0f, 10.0f)});
    return out;
}

void BM_PointQuery300(benchmark::State& state) {
    build_scene();
    const auto points = probes();
    std::vector<Ref<Collider2D>> hits;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        Physics2D::overlap_point_all(points[i++ & 255], 0b0101, hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PointQuery300);

void BM_CameraRayQuery300(benchmark::State& state) {
    build_scene();
    const auto points = probes();
    size_t i = 0;
    for (auto _ : state) {
        const Vec2 p = points[i++ & 255];
        benchmark::DoNotOptimize(Physics2D::raycast(Ray{{p.x, p.y, -10.0f}, {0, 0, 1}}, 999.0f));
    }
}
BENCHMARK(BM_CameraRayQuery300);

void BM_CircleQuery300(benchmark::State& state) {
    build_scene();
    const auto points = probes();
    std::vector<Ref<Collider2D>> hits;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        Physics2D::overlap_circle_all(points[i++ & 255], 0.5f, PhysicsLayers::ALL, hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CircleQuery300);

// The worst case: every collider moved since the last query (their shapes are rebuilt first).
void BM_QueryAfterAllMoved300(benchmark::State& state) {
    const auto objects = build_scene();
    float dx = 0.001f;
    for (auto _ : state) {
        objects.front()->transform().parent()->set_position({dx, 0.0f, 0.0f});
        dx = -dx;
        benchmark::DoNotOptimize(Physics2D::overlap_point({0.0f, 0.0f}));
    }
}
BENCHMARK(BM_QueryAfterAllMoved300);

}  // namespace
