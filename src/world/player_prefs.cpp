#include "world/player_prefs.h"

#include "engine/prefs/prefs.h"

namespace Vesper::World {

bool PlayerPrefs::sound_off() const { return engine::prefs().get_int(SOUND_OFF_KEY, 0) == 1 || sound_off_v; }

void PlayerPrefs::set_sound_off(bool value) {
    engine::prefs().set_int(SOUND_OFF_KEY, value ? 1 : 0);
    sound_off_v = value;
}

bool PlayerPrefs::gdpr_accepted() const {
    return engine::prefs().get_int(GDPR_ACCEPTED_KEY, 0) == 1 || gdpr_accepted_v;
}

void PlayerPrefs::set_gdpr_accepted(bool value) {
    engine::prefs().set_int(GDPR_ACCEPTED_KEY, value ? 1 : 0);
    gdpr_accepted_v = value;
}

int32_t PlayerPrefs::level_play_count() { return engine::prefs().get_int(LEVEL_PLAY_COUNT_KEY, 0); }

void PlayerPrefs::set_level_play_count(int32_t value) { engine::prefs().set_int(LEVEL_PLAY_COUNT_KEY, value); }

}  // namespace Vesper::World
