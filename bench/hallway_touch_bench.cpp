// The hallway under a finger: a frame of the touch handling while a finger swipes over a hallway with
// eight waiting animals, and the tap hit test that finds the animal under a finger.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_contexts.h"
#include "content/templates/content_layers.h"
#include "content/templates/templates.h"
#include "dental/hallway.h"
#include "dental/hallway_camera_controller.h"
#include "dental/touch_controller.h"
#include "engine/camera/camera.h"
#include "engine/input/fingers.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "presentation/camera/scamera.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace {

using engine::GameObject;

struct HallwayScene {
    SCamera* rig = nullptr;
    Vesper::World::TouchController* touch = nullptr;
    std::filesystem::path data_folder;

    HallwayScene() {
        bench_support::fresh_contexts();
        std::string folder = (std::filesystem::temp_directory_path() / "fangwick-bench-XXXXXX").string();
        if (mkdtemp(folder.data())) data_folder = folder;
        engine::set_data_dir(data_folder);
        content::register_templates();
        GameObject::create("World")->add_component<Vesper::World::WorldAuthoring>();
        Vesper::World::WorldSystem::get_runtime(true)->state = Vesper::World::GameState::Hallway;

        const GameObject* block_template = engine::resources().load_template(content::HALLWAY_BLOCK_PATH);
        const auto paths = content::character_template_paths();
        if (block_template) {
            GameObject* block = engine::instantiate(*block_template);
            size_t i = 0;
            if (const Hallway* hallway = block->get_component<Hallway>()) {
                for (const auto& spot : hallway->character_placements) {
                    const GameObject* side = engine::resources().load_template(paths[i % paths.size()]);
                    if (!side || !spot) continue;
                    engine::instantiate(*side)->transform().set_position(spot->position());
                    i += 3;
                }
            }
        }

        GameObject* rig_object = GameObject::create("CameraRig");
        rig_object->transform().set_position({10.0f, 0.0f, -10.0f});
        rig = rig_object->add_component<SCamera>();
        rig->min_x = 0.0f;
        rig->max_x = 32.0f;
        rig->absolute_min_x = -3.0f;
        rig->absolute_max_x = 35.0f;
        auto* camera = GameObject::create("Main Camera", &rig_object->transform())->add_component<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographic_size(6.71f);
        camera->set_tagged_main(true);
        rig->main_camera = camera;
        touch = GameObject::create("TouchController")->add_component<Vesper::World::TouchController>();
        touch->hallway_camera_controller = rig_object->add_component<HallwayCameraController>();
        touch->character_hit_mask = 1u << content::PATIENT_LAYER;
        engine::frame_loop().run_frame(1.0f / 60.0f);
    }
    ~HallwayScene() {
        bench_support::drop_contexts();
        std::error_code ignored;
        if (!data_folder.empty()) std::filesystem::remove_all(data_folder, ignored);
    }
};

// One hallway frame while a finger swipes back and forth (the camera stays inside its limits).
void BM_HallwaySwipeFrame(benchmark::State& state) {
    HallwayScene scene;
    engine::fingers().press(1, {640.0f, 360.0f});
    int frame = 0;
    for (auto _ : state) {
        const float x = 640.0f + 200.0f * static_cast<float>((frame / 40) % 2 ? 40 - frame % 40 : frame % 40) / 40.0f;
        engine::fingers().move(1, {x, 360.0f});
        engine::frame_loop().run_frame(1.0f / 60.0f);
        ++frame;
    }
    benchmark::DoNotOptimize(scene.rig->transform().position());
}
BENCHMARK(BM_HallwaySwipeFrame);

// The tap hit test through the camera over the hallway's animals and everything else in the scene.
void BM_TapHitTest(benchmark::State& state) {
    HallwayScene scene;
    int i = 0, hits = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i++ % 1280);
        hits += scene.touch->raycast_point({x, 250.0f, 0.0f}, scene.touch->character_hit_mask, false) ? 1 : 0;
    }
    state.counters["hit rate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TapHitTest);

}  // namespace
