#pragma once
// Sound over SDL2_mixer. Clips are decoded when the game loads them (never when they play); each
// voice the engine starts plays on a mixer channel of its own (more channels are made when all are
// busy, so a one-shot never takes the music's), and a clip's length comes from its decoded samples, so
// the engine's idea of when it ends agrees with the mixer's.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"

struct Mix_Chunk;

namespace backends {

// The decoded clips of one audio device, by clip name.
class SdlClipBank {
public:
    ~SdlClipBank();
    Mix_Chunk* find(const std::string& clip) const;
    void add(const std::string& clip, Mix_Chunk* chunk);

private:
    std::map<std::string, Mix_Chunk*> _chunks;
};

class SdlAudioMixer final : public engine::AudioMixer {
public:
    static constexpr int FREQUENCY = 44100;

    // The mixer on the default audio device; nullptr, with `error`, when no device opens.
    static std::shared_ptr<SdlAudioMixer> open(std::string& error);
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    void start(const engine::VoiceStart& voice) override;
    void stop(engine::VoiceId voice) override;
    void pause(engine::VoiceId voice) override;
    void resume(engine::VoiceId voice) override;
    void set_volume(engine::VoiceId voice, float volume) override;

    const std::shared_ptr<SdlClipBank>& bank() const { return _bank; }
    int channels() const;
    // Channels playing now (paused ones included).
    int playing() const;

private:
    SdlAudioMixer() = default;
    int channel_of(engine::VoiceId voice) const;

    std::shared_ptr<SdlClipBank> _bank = std::make_shared<SdlClipBank>();
    std::map<int, engine::VoiceId> _voice_on_channel;
};

// Clips from the package's Sounds folder: by file name, or by the name without extension when exactly
// one file has that stem. A file that cannot be decoded is logged by name and gives no clip.
class SdlClipLoader final : public engine::AudioClipLoader {
public:
    SdlClipLoader(std::filesystem::path sounds_dir, std::shared_ptr<SdlClipBank> bank)
        : _dir(std::move(sounds_dir)), _bank(std::move(bank)) {}
    engine::AudioClipPtr load(const std::string& name) override;

private:
    std::filesystem::path _dir;
    std::shared_ptr<SdlClipBank> _bank;
    std::map<std::string, engine::AudioClipPtr> _loaded;
};

}  // namespace backends
