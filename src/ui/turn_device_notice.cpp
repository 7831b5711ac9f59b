#include "ui/turn_device_notice.h"

#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

using Vesper::World::WorldSystem;

void TurnDeviceNotice::follow_screen() {
    const engine::Screen& screen = engine::screen();
    const bool upright = screen.height() > screen.width();
    if (upright != _showing) show(upright);
    // The picture may be set after the notice first looked at the screen.
    if (engine::GameObject* p = picture.get(); p && p->active_self() != _showing) p->set_active(_showing);
    // A game started or reloaded while upright stands still too.
    if (_showing && !_paused_game) {
        const auto runtime = WorldSystem::runtime();
        if (runtime && !runtime->paused) {
            WorldSystem::pause_game();
            _paused_game = true;
        }
    }
}

void TurnDeviceNotice::show(bool shown) {
    _showing = shown;
    if (auto* backdrop = game_object().get_component<engine::Image>()) backdrop->set_enabled(shown);
    if (engine::GameObject* p = picture.get()) p->set_active(shown);
    if (shown || !_paused_game) return;
    _paused_game = false;
    WorldSystem::resume_game();
}
