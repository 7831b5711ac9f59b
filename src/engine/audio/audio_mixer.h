#pragma once
// The audio backend: told about every voice the sources start, stop, pause and change. The engine keeps
// the play positions itself; a mixer only makes the sound (SDL_mixer) or records it (the null mixer).
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/scene/handle.h"

namespace engine {

using VoiceId = uint32_t;

struct VoiceStart {
    VoiceId voice = 0;
    Handle source;  // the AudioSource that plays it
    AudioClipPtr clip;
    float volume = 1.0f;  // after the source's volume, mute and a one-shot's scale
    bool loop = false;
    bool one_shot = false;
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual void start(const VoiceStart& voice) = 0;
    // The voice ended: stopped, or played to its end.
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
};

// Where clips come from: a loader turns a clip name into a clip (with its length), or nullptr.
class AudioClipLoader {
public:
    virtual ~AudioClipLoader() = default;
    virtual AudioClipPtr load(const std::string& name) = 0;
};

}  // namespace engine
