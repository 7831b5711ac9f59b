#pragma once
// The game's state: the framework context, then what the game's static systems keep (S's flags, the
// office rotation, the layer ids of Consts and WaitingPatient, the timelines, delayed calls, camera
// system, last level-load command, the procedure overrides and SFX's sources), owned in declaration order. The start-up
// path builds it after the engine context and destroys it first; scene reloads leave it alone, so the office choice and
// the treated count survive them. The static classes keep their names and read from it. At most one is alive at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/context/framework_context.h"
#include "presentation/audio/detail/sfx_state.h"
#include "ui/ui_texts.h"
#include "world/detail/camera_system_state.h"
#include "world/detail/delayed_call_state.h"
#include "world/detail/level_load_state.h"
#include "world/detail/timeline_update_state.h"

namespace Vesper::World {

// S's flags and nodes.
struct RuntimeFlags {
    bool paused = false;
    bool region_ready = false;
    bool overlay_visible = false;
    bool particles_disabled = false;
    uint32_t arg_hash = 0;
    engine::Ref<engine::Transform> scene_transform;
    engine::Ref<engine::Transform> bin_transform;
};

// WorldAuthoring's office choice and treated count.
struct OfficeRotation {
    int32_t office_index = -1;
    int32_t treated_count = 0;
};

// Procedures that replace the built-in ones for this process (a run's command line asks for them): by a
// patient template name, or "*" for every patient.
struct ProcedureOverrides {
    std::map<std::string, std::string, std::less<>> texts;
};

// Layer ids looked up by name once the content has made the layers; -1 until then.
struct LayerIds {
    int default_layer = -1;
    int tool_layer = -1;
    int player_sorting_layer = -1;
    int front_sorting_layer = -1;
};

class GameContext {
public:
    GameContext();
    // Tears the scenes down first (their objects' hooks may still use the game's state), then the
    // game's state, then the framework's.
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    GameContext(GameContext&&) = delete;
    GameContext& operator=(GameContext&&) = delete;

    // The live context (asserts when there is none).
    static GameContext& current();
    static bool exists();

    ::Vesper::FrameworkContext& framework() { return _framework; }
    RuntimeFlags& flags() { return _flags; }
    OfficeRotation& office() { return _office; }
    ProcedureOverrides& procedure_overrides() { return _procedure_overrides; }
    LayerIds& layer_ids() { return _layer_ids; }
    detail::TimelineUpdateState& timelines() { return _timelines; }
    detail::DelayedCallState& delayed_calls() { return _delayed_calls; }
    detail::CameraSystemState& camera_system() { return _camera_system; }
    detail::LevelLoadState& level_load() { return _level_load; }
    sfx_detail::SfxState& sfx() { return _sfx; }
    UITexts& texts() { return _texts; }

private:
    // Makes this the current context for as long as the members live (first built, last destroyed).
    struct Registration {
        explicit Registration(GameContext* context);
        ~Registration();
    };

    Registration _registration;
    ::Vesper::FrameworkContext _framework;
    RuntimeFlags _flags;
    OfficeRotation _office;
    ProcedureOverrides _procedure_overrides;
    LayerIds _layer_ids;
    detail::LevelLoadState _level_load;
    detail::TimelineUpdateState _timelines;
    detail::DelayedCallState _delayed_calls;
    detail::CameraSystemState _camera_system;
    sfx_detail::SfxState _sfx;
    UITexts _texts;
};

}  // namespace Vesper::World
