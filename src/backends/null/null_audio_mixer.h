#pragma once
// The headless mixer: makes no sound, counts every play, keeps the most recent ones and knows which voices
// still sound. What it keeps stays bounded however long a run lasts.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace backends {

class NullAudioMixer final : public engine::AudioMixer {
public:
    struct Play {
        engine::VoiceId voice = 0;
        std::string clip;
        engine::Handle source;
        float volume = 0.0f;
        double time = 0.0;  // unscaled clock time of the play
        bool loop = false;
        bool one_shot = false;
    };

    void start(const engine::VoiceStart& voice) override;
    void stop(engine::VoiceId voice) override;
    void pause(engine::VoiceId voice) override;
    void resume(engine::VoiceId voice) override;
    void set_volume(engine::VoiceId voice, float volume) override;

    // The plays kept: the last RECENT_PLAYS, in order.
    static constexpr std::size_t RECENT_PLAYS = 256;
    const std::deque<Play>& history() const { return _history; }
    // Plays since the mixer was made.
    uint64_t play_total() const { return _total; }
    // The clips of the plays after the first `total` (a play_total() taken earlier), those still kept.
    std::vector<std::string> clips_since(uint64_t total) const;
    int play_count(const std::string& clip) const;
    // Names of the clips sounding now (started, not ended, not paused), in start order.
    std::vector<std::string> sounding() const;
    float volume_of(engine::VoiceId voice) const;

private:
    struct Live {
        engine::VoiceId voice;
        std::string clip;
        float volume;
        bool paused;
    };
    std::deque<Play> _history;
    uint64_t _total = 0;
    std::map<std::string, int, std::less<>> _counts;
    std::vector<Live> _live;
};

}  // namespace backends
