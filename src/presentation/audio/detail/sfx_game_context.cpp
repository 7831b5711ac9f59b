#include "presentation/audio/detail/sfx_game_context.h"

#include "dental/game_prefabs.h"
#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"

namespace sfx_detail {

// Interim reads until the player preferences, runtime record and resource factory are in the tree.
bool sound_off() { return engine::prefs().get_int("SoundOff", 0) == 1; }
bool music_off() { return false; }
bool in_surgery() { return false; }
engine::AudioClipPtr load_music(const std::string& name) { return engine::audio().load_clip(name); }
void clear_music_cache() {}

const engine::GameObject* sfx_template() {
    const GamePrefabs* prefabs = GamePrefabs::i();
    if (!prefabs || prefabs->sfx.empty()) return nullptr;
    return GamePrefabs::load(prefabs->sfx);
}

}  // namespace sfx_detail
