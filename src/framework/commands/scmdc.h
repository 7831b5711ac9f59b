#pragma once
// scmdc: the well-known command names as name hashes, each with its contextual id for the session's world.
#include <cstdint>

#include "framework/commands/scontext_system.h"
#include "framework/ids/xxhash.h"

namespace Vesper {

class scmdc {
public:
    static constexpr uint32_t current_level_serialize = XXHash::of("current_level_serialize");
    static constexpr uint32_t update_camera_view = XXHash::of("update_camera_view");
    static constexpr uint32_t pause_game = XXHash::of("pause_game");
    static constexpr uint32_t shot_happened = XXHash::of("shot_event");
    static constexpr uint32_t no_ammo_feedback = XXHash::of("no_ammo_feedback");
    static constexpr uint32_t update_ui = XXHash::of("update_ui");
    static constexpr uint32_t sync_world_with_user_prefs = XXHash::of("sync_world_with_user_prefs");

    // The contextual ids (SContextSystem::c of the hash), formed with the current session's world id.
    static uint32_t current_level_serialize_c() { return SContextSystem::c(current_level_serialize); }
    static uint32_t update_camera_view_c() { return SContextSystem::c(update_camera_view); }
    static uint32_t pause_game_c() { return SContextSystem::c(pause_game); }
    static uint32_t shot_happened_c() { return SContextSystem::c(shot_happened); }
    static uint32_t no_ammo_feedback_c() { return SContextSystem::c(no_ammo_feedback); }
    static uint32_t update_ui_c() { return SContextSystem::c(update_ui); }
    static uint32_t sync_world_with_user_prefs_c() { return SContextSystem::c(sync_world_with_user_prefs); }
};

}  // namespace Vesper
