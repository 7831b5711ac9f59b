#include "dental/detail/world_state.h"

#include "engine/camera/cameras.h"
#include "presentation/camera/scamera.h"
#include "world/runtime_data.h"
#include "world/s.h"

namespace dental_detail {

bool game_state_is(Vesper::World::GameState state) {
    const auto runtime = Vesper::World::S::r();
    return runtime && runtime->state == state;
}

bool has_runtime() { return Vesper::World::S::r() != nullptr; }

bool paused() { return Vesper::World::S::paused; }

// Not wired yet: the interface system and the play window are not in the tree. Until they are, no popup
// or dialog can be shown, so none is.
bool popup_active() { return false; }

bool dialog_visible() { return false; }

engine::Camera* main_camera() {
    SCamera* rig = SCamera::i();
    if (rig && rig->main_camera) return rig->main_camera.get();
    return engine::cameras().main();
}

// Not wired yet: the camera system is not in the tree, so nothing but the hallway controller moves the rig.
bool camera_system_is_tweening() { return false; }

}  // namespace dental_detail
