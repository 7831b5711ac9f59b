#pragma once
// PlayerPrefs: the player's settings, stored in table "state" of the state database. The sound and
// consent flags are also kept in the key-value store, where a value of 1 wins over the record.
#include <cstdint>
#include <tuple>

#include "engine/core/record.h"
#include "framework/ids/xxhash.h"

namespace Vesper::World {

class PlayerPrefs {
public:
    static constexpr uint32_t ID = ::Vesper::XXHash::of("PlayerPrefs");
    // The key-value entries.
    static constexpr const char* SOUND_OFF_KEY = "SoundOff";
    static constexpr const char* GDPR_ACCEPTED_KEY = "GDPRAccepted";
    static constexpr const char* LEVEL_PLAY_COUNT_KEY = "LevelPlayCount";

    bool sound_off_v = false;
    bool music_off = false;
    bool show_fps = false;
    bool vibrate = true;
    // Stored, not used.
    int32_t target_fps = 60;
    bool cloud_off = false;
    int32_t quality_level = -1;
    bool gdpr_accepted_v = false;

    // True when "SoundOff" holds 1, otherwise the record's flag. Setting writes both.
    bool sound_off() const;
    void set_sound_off(bool value);
    // True once the player accepted the consent dialog; the same rule over "GDPRAccepted".
    bool gdpr_accepted() const;
    void set_gdpr_accepted(bool value);
    // Patients seated so far, in "LevelPlayCount" only (0 when absent).
    static int32_t level_play_count();
    static void set_level_play_count(int32_t value);

    // The record's fields back to their defaults; the key-value entries stay.
    void reset() { *this = PlayerPrefs{}; }

    static constexpr auto fields() {
        using P = PlayerPrefs;
        return std::tuple{
            engine::field("sound_off_v", &P::sound_off_v),     engine::field("music_off", &P::music_off),
            engine::field("show_fps", &P::show_fps),           engine::field("vibrate", &P::vibrate),
            engine::field("target_fps", &P::target_fps),       engine::field("cloud_off", &P::cloud_off),
            engine::field("quality_level", &P::quality_level), engine::field("gdpr_accepted_v", &P::gdpr_accepted_v)};
    }
};

}  // namespace Vesper::World
