#pragma once
// The headless mixer: makes no sound, keeps a history of every play and knows which voices still sound.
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

    // Every play since the mixer was made, in order.
    const std::vector<Play>& history() const { return _history; }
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
    std::vector<Play> _history;
    std::vector<Live> _live;
};

}  // namespace backends
