#include "backends/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/core/log.h"

namespace backends {

namespace {

constexpr int FIRST_CHANNELS = 16;

int mixer_volume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

float seconds_of(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0f;
    const int bytes = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
    return static_cast<float>(chunk.alen) / static_cast<float>(frequency * channels * std::max(bytes, 1));
}

std::string stem(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

SdlClipBank::~SdlClipBank() {
    for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
}

Mix_Chunk* SdlClipBank::find(const std::string& clip) const {
    auto it = _chunks.find(clip);
    return it == _chunks.end() ? nullptr : it->second;
}

void SdlClipBank::add(const std::string& clip, Mix_Chunk* chunk) {
    if (Mix_Chunk* old = find(clip)) Mix_FreeChunk(old);
    _chunks[clip] = chunk;
}

std::shared_ptr<SdlAudioMixer> SdlAudioMixer::open(std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // An earlier attempt that found no device left SDL's audio up (see below): start afresh, so a driver
    // chosen since is the one tried.
    if (SDL_WasInit(SDL_INIT_AUDIO) && !Mix_QuerySpec(&frequency, &format, &channels))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device opens: ") + Mix_GetError();
        // SDL's audio stays up: quitting it waits for the driver's device-watching thread to wake (up to a
        // tenth of a second here), and that wait would hold up the game's first frame.
        return nullptr;
    }
    Mix_AllocateChannels(FIRST_CHANNELS);
    return std::shared_ptr<SdlAudioMixer>(new SdlAudioMixer);
}

SdlAudioMixer::~SdlAudioMixer() {
    Mix_HaltChannel(-1);
    _bank.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::start(const engine::VoiceStart& voice) {
    Mix_Chunk* chunk = voice.clip ? _bank->find(voice.clip->name) : nullptr;
    if (!chunk) return;
    const int loops = voice.loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Every channel is busy: make more rather than cut a sound short (the music above all).
        Mix_AllocateChannels(channels() * 2);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0) return;
    Mix_Volume(channel, mixer_volume(voice.volume));
    _voice_on_channel[channel] = voice.voice;
}

int SdlAudioMixer::channel_of(engine::VoiceId voice) const {
    for (const auto& [channel, v] : _voice_on_channel)
        if (v == voice) return channel;
    return -1;
}

void SdlAudioMixer::stop(engine::VoiceId voice) {
    const int channel = channel_of(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _voice_on_channel.erase(channel);
}

void SdlAudioMixer::pause(engine::VoiceId voice) {
    if (const int channel = channel_of(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioMixer::resume(engine::VoiceId voice) {
    if (const int channel = channel_of(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioMixer::set_volume(engine::VoiceId voice, float volume) {
    if (const int channel = channel_of(voice); channel >= 0) Mix_Volume(channel, mixer_volume(volume));
}

int SdlAudioMixer::channels() const { return Mix_AllocateChannels(-1); }

int SdlAudioMixer::playing() const { return Mix_Playing(-1); }

engine::AudioClipPtr SdlClipLoader::load(const std::string& name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    std::filesystem::path file = _dir / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        file.clear();
        for (const auto& entry : std::filesystem::directory_iterator(_dir, ec)) {
            if (!entry.is_regular_file() || stem(entry.path().filename().string()) != name) continue;
            if (!file.empty()) {
                engine::log::error("sounds: \"" + name + "\" names more than one file");
                return nullptr;
            }
            file = entry.path();
        }
        if (file.empty()) return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        engine::log::error("sound " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    const std::string clip_name = name == file.filename().string() ? stem(name) : name;
    _bank->add(clip_name, chunk);
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{clip_name, seconds_of(*chunk)});
    _loaded[name] = clip;
    return clip;
}

}  // namespace backends
