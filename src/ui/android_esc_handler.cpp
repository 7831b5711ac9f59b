#include "ui/android_esc_handler.h"

#include "engine/core/clock.h"
#include "engine/input/keys.h"
#include "engine/platform/platform.h"
#include "world/game_system.h"

void AndroidEscHandler::AndroidEsc() { Vesper::World::GameSystem::quit_tapped(); }

void AndroidEscHandler::late_update() {
    if (engine::platform().name() != "Android" || !engine::keys().held(engine::Key::Back)) return;
    const auto now = static_cast<float>(engine::clock().unscaled_time());
    if (now - _last_escape_tap <= REPEAT_SECONDS) return;
    _last_escape_tap = now;
    Vesper::World::GameSystem::quit_tapped();
}
