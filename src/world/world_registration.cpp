#include "world/world_registration.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/math/saturating.h"
#include "framework/boot/vesper.h"
#include "framework/commands/scall_patterns.h"
#include "framework/commands/scmdc.h"
#include "framework/commands/scontext_system.h"
#include "framework/effects/seffect_factory.h"
#include "presentation/utils/cu.h"
#include "ui/ui_system.h"
#include "world/delayed_call_update_system.h"
#include "world/game_world.h"
#include "world/player_prefs_system.h"
#include "world/s.h"
#include "world/timeline_actions.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

using ::Vesper::SCallPatterns;

// The game's named commands, in the order of the command table. The contextual ones are registered under
// their name hash times the game world's context id, the timeline actions under their plain name hashes.
void register_named_commands() {
    const auto contextual = [](uint32_t hash) { return ::Vesper::SContextSystem::c(hash, GameWorld::CONTEXT_ID); };
    SCallPatterns::register_handler(contextual(CU::hash("clear_world")),
                                    SCallPatterns::Void([] { WorldSystem::clear_world(); }));
    SCallPatterns::register_handler(contextual(::Vesper::scmdc::pause_game),
                                    SCallPatterns::Void([] { WorldSystem::pause_game(); }));
    SCallPatterns::register_handler(contextual(::Vesper::scmdc::sync_world_with_user_prefs),
                                    SCallPatterns::Void([] { PlayerPrefsSystem::sync_world_with_user_prefs(); }));
    const std::pair<const char*, void (*)(::Vesper::STimelineRecord)> actions[] = {
        {"tween_camera", &TimelineActions::tween_camera},
        {"scale_time", &TimelineActions::scale_time},
        {"disable_touches", &TimelineActions::disable_touches},
        {"set_active", &TimelineActions::set_active},
        {"show_menu", &TimelineActions::show_menu},
        {"show_tutorial", &TimelineActions::show_tutorial},
        {"prepare_level", &TimelineActions::prepare_level},
        {"start_game", &TimelineActions::start_game},
        {"show_black_screen", &TimelineActions::show_black_screen},
        {"treat", &TimelineActions::treat},
        {"play_music", &TimelineActions::play_music},
        {"check_gdpr", &TimelineActions::check_gdpr},
        {"victory", &TimelineActions::victory},
        {"restart", &TimelineActions::restart},
        {"hide_ui", &TimelineActions::hide_ui},
        {"print", &TimelineActions::print},
    };
    for (const auto& [name, action] : actions)
        SCallPatterns::register_handler(CU::hash(name), SCallPatterns::VoidTMTimelineRecord(action));
    SCallPatterns::register_handler(
        contextual(::Vesper::scmdc::update_ui),
        SCallPatterns::VoidWorldRuntimeData(
            [](const std::shared_ptr<RuntimeData>& runtime) { UISystem::update_ui(runtime); }));
}

// Every start of the application counts one session, written at once; the count stops at its largest.
void count_session() {
    const std::shared_ptr<PlayerData> player = WorldSystem::get_player_data();
    player->session_number = engine::plus_one_saturated(player->session_number);
    player->dirty = true;
    WorldSystem::save_player_data();
}

}  // namespace

void WorldRegistration::register_with_framework() {
    SCallPatterns::add_registration(&register_named_commands);
    ::Vesper::Vesper::add_boot_step(&count_session);
    ::Vesper::SEffectFactory::set_host({
        .overlay_visible = [] { return S::overlay_visible(); },
        .scene_root = [] { return S::scene_transform().get(); },
        .after =
            [](float delay, std::function<void()> call) {
                DelayedCallUpdateSystem::schedule_delayed_call(delay, std::move(call));
            },
    });
}

}  // namespace Vesper::World
