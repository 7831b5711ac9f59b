#pragma once
// The engine's state: every subsystem, owned as a member in declaration order. Build a context, run
// frames, destroy it, and nothing is left behind; a reset is a fresh context. At most one is alive at a
// time, and the free accessors (engine::clock(), engine::scenes(), engine::tweens(), ...) forward to it.
//
// The object table comes first, so it outlives every object; the scenes are torn down (with their hooks)
// at the start of the destructor, while every subsystem their hooks may call is still alive.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/fingers.h"
#include "engine/input/keys.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics3d/physics_settings.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "engine/resources/app_identity.h"
#include "engine/resources/package.h"
#include "engine/resources/resources.h"
#include "engine/scene/component_runner.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_input.h"

namespace engine {

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;
    EngineContext(EngineContext&&) = delete;
    EngineContext& operator=(EngineContext&&) = delete;

    // The live context (asserts when there is none).
    static EngineContext& current();
    static bool exists();

    // Frees every scene object (running its teardown hooks), the pending destroys and the built templates,
    // while every subsystem is still alive. The destructor does it too; a game layer calls it first, so its
    // objects go while the game's own state still exists.
    void unload_scenes();

    Clock& clock() { return _clock; }
    Random& random() { return _random; }
    FrameLoop& frame_loop() { return _frame_loop; }
    ComponentRunner& component_runner() { return _component_runner; }
    SceneManager& scenes() { return _scenes; }
    TweenSystem& tweens() { return _tweens; }
    Cameras& cameras() { return _cameras; }
    Fingers& fingers() { return _fingers; }
    Keys& keys() { return _keys; }
    InterfaceInput& interface_input() { return _interface_input; }
    PhysicsLayers& physics_layers() { return _physics_layers; }
    detail::PhysicsWorld2D& physics_world() { return _physics_world; }
    Audio& audio() { return _audio; }
    Platform& platform() { return _platform; }
    Screen& screen() { return _screen; }
    Prefs& prefs();
    QualitySettings& quality_settings() { return _quality_settings; }
    PhysicsSettings& physics_settings() { return _physics_settings; }
    Package& package() { return _package; }
    Resources& resources() { return _resources; }

    // Engine internals, reached through the subsystems' own functions.
    detail::ObjectSlots& object_slots() { return _objects; }
    std::vector<Handle>& destroy_queue() { return _destroy_queue; }
    // How many immediate teardowns are running, and what they asked to free, freed once the last returns.
    int& teardown_depth() { return _teardown_depth; }
    std::vector<Handle>& frees_after_teardown() { return _frees_after_teardown; }
    uint64_t& transform_changes() { return _transform_changes; }
    int& errors_logged() { return _errors_logged; }
    std::vector<std::string>& sorting_layer_names() { return _sorting_layer_names; }
    std::filesystem::path& data_dir_setting() { return _data_dir_setting; }
    AppIdentity& app_identity_setting() { return _app_identity; }

private:
    // Makes this the current context for as long as the members live (first built, last destroyed).
    struct Registration {
        explicit Registration(EngineContext* context);
        ~Registration();
    };

    Registration _registration;
    detail::ObjectSlots _objects;
    int _errors_logged = 0;
    Clock _clock;
    Random _random;
    FrameLoop _frame_loop;
    ComponentRunner _component_runner;
    std::vector<Handle> _destroy_queue;
    int _teardown_depth = 0;
    std::vector<Handle> _frees_after_teardown;
    SceneManager _scenes;
    TweenSystem _tweens;
    Cameras _cameras;
    Fingers _fingers;
    Keys _keys;
    InterfaceInput _interface_input;
    PhysicsLayers _physics_layers;
    uint64_t _transform_changes = 0;
    detail::PhysicsWorld2D _physics_world;
    Audio _audio;
    Platform _platform;
    Screen _screen;
    std::unique_ptr<Prefs> _prefs;
    QualitySettings _quality_settings;
    PhysicsSettings _physics_settings;
    std::vector<std::string> _sorting_layer_names{"Default"};
    Package _package;
    Resources _resources;
    std::filesystem::path _data_dir_setting;
    AppIdentity _app_identity;
};

}  // namespace engine
