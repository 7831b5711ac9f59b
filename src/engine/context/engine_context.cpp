#include "engine/context/engine_context.h"

#include <cassert>

#include "engine/resources/data_dir.h"

namespace engine {
namespace {

EngineContext* live_context = nullptr;

}  // namespace

void flush_destroyed();

EngineContext::Registration::Registration(EngineContext* context) {
    assert(!live_context && "only one engine context may be alive at a time");
    live_context = context;
}

EngineContext::Registration::~Registration() { live_context = nullptr; }

EngineContext::EngineContext()
    : _registration(this),
      _clock(EngineKey{}),
      _frame_loop(EngineKey{}),
      _component_runner(EngineKey{}),
      _scenes(EngineKey{}),
      _tweens(EngineKey{}),
      _cameras(EngineKey{}),
      _fingers(EngineKey{}),
      _keys(EngineKey{}),
      _interface_input(EngineKey{}),
      _physics_layers(EngineKey{}),
      _physics_world(EngineKey{}),
      _audio(EngineKey{}),
      _platform(EngineKey{}),
      _screen(EngineKey{}),
      _quality_settings(EngineKey{}),
      _package(EngineKey{}),
      _resources(EngineKey{}) {
    // Sounds advance first, as a mixer that kept playing while the last frame ran; then the keys and the
    // fingers of this frame arrive.
    _frame_loop.add_hook(FrameLoop::Stage::Input, [this] { _audio.advance(_clock.unscaled_delta_time()); });
    _frame_loop.add_hook(FrameLoop::Stage::Input, [this] { _keys.process_frame(); });
    _frame_loop.add_hook(FrameLoop::Stage::Input, [this] { _fingers.process_frame(); });
    _frame_loop.add_hook(FrameLoop::Stage::Tweens, [this] { _tweens.run_pass(); });
    _frame_loop.add_hook(FrameLoop::Stage::Render, [this] { _cameras.render_all(); });
}

EngineContext::~EngineContext() { unload_scenes(); }

EngineContext& EngineContext::current() {
    assert(live_context && "no engine context is alive: build an engine::EngineContext first");
    return *live_context;
}

bool EngineContext::exists() { return live_context != nullptr; }

void EngineContext::unload_scenes() {
    _scenes.unload_all();
    flush_destroyed();
    _tweens.cancel_all();
    _resources.clear_caches();
    flush_destroyed();
}

Prefs& EngineContext::prefs() {
    if (!_prefs) _prefs = std::make_unique<Prefs>(data_dir() / "prefs.json");
    return *_prefs;
}

// The free accessors: thin forwards to the live context.
Clock& clock() { return EngineContext::current().clock(); }
Random& random() { return EngineContext::current().random(); }
FrameLoop& frame_loop() { return EngineContext::current().frame_loop(); }
ComponentRunner& component_runner() { return EngineContext::current().component_runner(); }
SceneManager& scenes() { return EngineContext::current().scenes(); }
TweenSystem& tweens() { return EngineContext::current().tweens(); }
Cameras& cameras() { return EngineContext::current().cameras(); }
Fingers& fingers() { return EngineContext::current().fingers(); }
Keys& keys() { return EngineContext::current().keys(); }
InterfaceInput& interface_input() { return EngineContext::current().interface_input(); }
PhysicsLayers& physics_layers() { return EngineContext::current().physics_layers(); }
detail::PhysicsWorld2D& detail::PhysicsWorld2D::get() { return EngineContext::current().physics_world(); }
Audio& audio() { return EngineContext::current().audio(); }
Platform& platform() { return EngineContext::current().platform(); }
Screen& screen() { return EngineContext::current().screen(); }
Prefs& prefs() { return EngineContext::current().prefs(); }
QualitySettings& quality_settings() { return EngineContext::current().quality_settings(); }
PhysicsSettings& physics_settings() { return EngineContext::current().physics_settings(); }
Package& package() { return EngineContext::current().package(); }
Resources& resources() { return EngineContext::current().resources(); }

void set_data_dir(std::filesystem::path dir) { EngineContext::current().data_dir_setting() = std::move(dir); }
const AppIdentity& app_identity() { return EngineContext::current().app_identity_setting(); }
void set_app_identity(AppIdentity identity) { EngineContext::current().app_identity_setting() = std::move(identity); }

uint64_t Transform::change_count() { return EngineContext::current().transform_changes(); }
void detail::count_transform_change() { ++EngineContext::current().transform_changes(); }

}  // namespace engine
