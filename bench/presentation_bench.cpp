// The sound system's one-shot path (played on an idle source, and dropped with every source busy) and
// the camera rig's per-frame pan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "backends/null/manifest_clip_loader.h"
#include "backends/null/null_audio_mixer.h"
#include "bench_contexts.h"
#include "dental/game_prefabs.h"
#include "engine/audio/audio.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "framework/registry/sfog.h"
#include "presentation/audio/sfx.h"
#include "presentation/audio/sfx_template.h"
#include "presentation/camera/scamera.h"
#include "world/player_prefs.h"

namespace {

void set_up_sound() {
    bench_support::fresh_contexts();
    // The player's settings are read from a folder of the benchmark's own, never the user's.
    engine::set_data_dir(std::filesystem::temp_directory_path() / "fangwick-bench-sfx");
    engine::audio().set_mixer(std::make_shared<backends::NullAudioMixer>());
    engine::audio().set_clip_loader(std::make_shared<backends::ManifestClipLoader>(
        backends::ManifestClipLoader::from_text(R"({"tap.ogg": 0.2})", "bench")));
    engine::resources().register_template(std::string(SFX_TEMPLATE_PATH),
                                          [] { return build_sfx_template(R"({"click_positive": "tap"})", "bench"); });
    auto prefabs = std::make_shared<GamePrefabs>();
    prefabs->sfx = std::string(SFX_TEMPLATE_PATH);
    GamePrefabs::set_instance(prefabs);
    Vesper::SFog::add(Vesper::World::PlayerPrefs::ID, std::make_shared<Vesper::World::PlayerPrefs>());
    SFX::init();
}

void BM_SFXClickOnIdleSource(benchmark::State& state) {
    set_up_sound();
    for (auto _ : state) {
        SFX::click_positive();
        engine::audio().advance(1.0f);  // the click has ended: its source is idle again
    }
    bench_support::drop_contexts();
}
BENCHMARK(BM_SFXClickOnIdleSource);

void BM_SFXClickWithEverySourceBusy(benchmark::State& state) {
    set_up_sound();
    for (int i = 0; i < EFFECT_SOURCE_COUNT; ++i) SFX::click_positive();
    for (auto _ : state) SFX::click_positive();
    bench_support::drop_contexts();
}
BENCHMARK(BM_SFXClickWithEverySourceBusy);

void BM_CameraRigDrag(benchmark::State& state) {
    bench_support::fresh_contexts();
    engine::GameObject* rig_object = engine::GameObject::create("CameraRig");
    auto* rig = rig_object->add_component<SCamera>();
    rig->min_x = -10;
    rig->max_x = 10;
    rig->absolute_min_x = -12;
    rig->absolute_max_x = 12;
    float step = 0.05f;
    for (auto _ : state) {
        rig->Drag(step);
        const float x = rig->transform().position().x;
        if (x > 11.5f || x < -11.5f) step = -step;
    }
    bench_support::drop_contexts();
}
BENCHMARK(BM_CameraRigDrag);

}  // namespace
