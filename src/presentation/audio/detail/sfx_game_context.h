#pragma once
// What the sound system reads from the running game: the player's sound settings, the game's phase and
// the packaged music. Kept apart so the rest of SFX depends on the engine only.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"

namespace sfx_detail {

bool sound_off();
bool music_off();
// Whether the game is at the surgery (the treatment transition or later) rather than in the hallway.
bool in_surgery();
engine::AudioClipPtr load_music(const std::string& name);
void clear_music_cache();
// The sound object's template named by GamePrefabs; nullptr when there is none.
const engine::GameObject* sfx_template();

}  // namespace sfx_detail
