#pragma once
// Sound over SDL2_mixer. Clips are decoded ahead of their playing: the package's clips (those its
// manifest lists) decode on a worker from the moment the loader is made, so the game's start does not
// wait for them, and a clip played before its turn is decoded next while the player waits (the music,
// as the game starts); a clip the manifest lacks decodes when the game loads it. Each voice the engine starts plays on
// a mixer channel of its own (more channels are made when all are busy, so a one-shot never takes the music's). A
// clip's length is the manifest's, which the sound build measured from the same file, or else its decoded samples', so
// the engine's idea of when it ends agrees with the mixer's.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"

struct Mix_Chunk;

namespace backends {

// The decoded clips of one audio device, by clip name.
class SdlClipBank {
public:
    // Stops the worker after the clip it is decoding and frees every clip.
    ~SdlClipBank();
    // The clip's samples, waiting while it is still to be decoded (it is decoded next); nullptr for a
    // clip never added or whose file could not be decoded (named in the log, once, here on the caller's
    // thread).
    Mix_Chunk* find(const std::string& clip);
    void add(const std::string& clip, Mix_Chunk* chunk);
    // Decodes the (clip, file) pairs, in this order, on a worker of the bank's own (after those it was
    // given before).
    void decode_in_background(std::vector<std::pair<std::string, std::filesystem::path>> clips);
    // Decodes `file` now (after the worker's clip in hand, if any); nullptr, with `why`, when it cannot.
    Mix_Chunk* decode(const std::filesystem::path& file, std::string& why);
    // Stops the worker after the clip in hand and waits for it; the clips it had yet to decode are
    // missing from then on. Before the audio device closes.
    void stop_decoding();

private:
    void decode_queue();

    std::mutex _decoder;  // one decoding at a time: SDL_mixer's decoders are not made for two at once
    mutable std::mutex _mutex;
    std::condition_variable _decoded;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::deque<std::pair<std::string, std::filesystem::path>> _queue;  // for the worker, in order
    std::set<std::string> _pending;                                    // clips the worker has yet to finish
    std::map<std::string, std::string> _failed;                        // clip -> why, until it is logged
    bool _running = false;                                             // the worker takes from the queue
    bool _stop = false;
    std::thread _worker;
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
// one file has that stem. Made, it starts decoding every clip of the folder's manifest.json in the
// bank. A clip the manifest lacks is decoded when loaded; one whose file cannot be decoded is logged by
// name and gives no clip (or, decoded in the background, no sound).
class SdlClipLoader final : public engine::AudioClipLoader {
public:
    SdlClipLoader(std::filesystem::path sounds_dir, std::shared_ptr<SdlClipBank> bank);
    engine::AudioClipPtr load(const std::string& name) override;

private:
    std::filesystem::path _dir;
    std::shared_ptr<SdlClipBank> _bank;
    std::map<std::string, float> _lengths;  // the manifest's seconds by file name
    std::map<std::string, engine::AudioClipPtr> _loaded;
};

}  // namespace backends
