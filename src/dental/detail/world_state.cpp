#include "dental/detail/world_state.h"

#include "engine/camera/cameras.h"
#include "presentation/camera/scamera.h"
#include "ui/loading_scene_transition.h"
#include "ui/play_window.h"
#include "ui/ui_system.h"
#include "world/camera_system.h"
#include "world/runtime_data.h"
#include "world/s.h"

namespace dental_detail {

bool game_state_is(Vesper::World::GameState state) {
    const auto runtime = Vesper::World::S::r();
    return runtime && runtime->state == state;
}

bool has_runtime() { return Vesper::World::S::r() != nullptr; }

bool paused() { return Vesper::World::S::paused(); }

bool popup_active() { return Vesper::World::UISystem::popup_active(); }

bool dialog_visible() {
    const PlayWindow* window = Vesper::World::UISystem::play_window();
    return window && window->visible_dialog != 0;
}

engine::Ref<engine::Camera> main_camera() {
    SCamera* rig = SCamera::i();
    if (rig && rig->main_camera) return rig->main_camera;
    return engine::cameras().main();
}

bool camera_system_is_tweening() { return Vesper::World::CameraSystem::is_tweening(); }

bool interface_busy() {
    return !has_runtime() || dialog_visible() || popup_active() || paused() ||
           LoadingSceneTransition::SceneTransitionActive() || camera_system_is_tweening();
}

}  // namespace dental_detail
