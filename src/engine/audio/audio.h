#pragma once
// The audio system: the installed mixer and clip loader, and the clock of every playing sound.
// Sounds advance on unscaled time at the start of each frame (the Input stage), like a real mixer
// that kept playing while the last frame ran.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/context/engine_key.h"

namespace engine {

class AudioSource;

class Audio {
public:
    explicit Audio(EngineKey);

    // nullptr puts back the silent default.
    void set_mixer(std::shared_ptr<AudioMixer> mixer);
    AudioMixer& mixer() { return *_mixer; }
    // Installs `mixer` and starts on it, from their beginnings, the main clips sounding now (those of
    // paused sources paused), so a mixer that arrives after the game has started (an audio device that
    // was still opening when the first frames were drawn) takes the music over. One-shots are short and
    // are not handed on.
    void hand_over(std::shared_ptr<AudioMixer> mixer);
    void set_clip_loader(std::shared_ptr<AudioClipLoader> loader);
    // The named clip, or nullptr (logged with the name) when the loader has none.
    AudioClipPtr load_clip(const std::string& name);

    VoiceId next_voice() { return ++_last_voice; }
    // Advances every playing source.
    void advance(float unscaled_seconds);

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    std::shared_ptr<AudioMixer> _mixer;
    std::shared_ptr<AudioClipLoader> _loader;
    std::vector<AudioSource*> _sources;
    VoiceId _last_voice = 0;
};

Audio& audio();

}  // namespace engine
