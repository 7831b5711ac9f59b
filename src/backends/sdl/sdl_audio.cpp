#include "backends/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "backends/null/manifest_clip_loader.h"
#include "backends/sdl/sdl_libraries.h"
#include "backends/sdl/sdl_web.h"
#include "engine/core/log.h"
#include "engine/resources/resource_path.h"

namespace backends {

namespace {

constexpr int FIRST_CHANNELS = 16;

// The mixer library, which SdlAudioMixer::open loaded: nothing here runs before a mixer is open.
const MixerLibrary& mix() {
    std::string unused;
    return *mixer_library(unused);
}

int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

float seconds_of(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!mix().Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0f;
    const int bytes = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8;
    return static_cast<float>(chunk.alen) / static_cast<float>(frequency * channels * std::max(bytes, 1));
}

std::string stem(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

SdlClipBank::~SdlClipBank() {
    stop_decoding();
    for (auto& [name, chunk] : _chunks) mix().Mix_FreeChunk(chunk);
}

void SdlClipBank::stop_decoding() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    if (_worker.joinable()) _worker.join();
}

Mix_Chunk* SdlClipBank::decode(const std::filesystem::path& file, std::string& why) {
    std::lock_guard<std::mutex> lock(_decoder);
    Mix_Chunk* chunk = mix().Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!chunk) why = "sound " + file.string() + ": " + Mix_GetError();
    return chunk;
}

Mix_Chunk* SdlClipBank::find(const std::string& clip) {
    std::unique_lock<std::mutex> lock(_mutex);
    // A clip wanted now goes to the front of the worker's queue: the wait is for it and at most the clip
    // in hand.
    const auto queued = std::find_if(_queue.begin(), _queue.end(), [&](const auto& c) { return c.first == clip; });
    if (queued != _queue.end() && queued != _queue.begin()) {
        auto wanted = std::move(*queued);
        _queue.erase(queued);
        _queue.push_front(std::move(wanted));
    }
    _decoded.wait(lock, [&] { return !_pending.contains(clip); });
    if (auto failed = _failed.find(clip); failed != _failed.end()) {
        engine::log::error(failed->second);
        _failed.erase(failed);
    }
    auto it = _chunks.find(clip);
    return it == _chunks.end() ? nullptr : it->second;
}

void SdlClipBank::add(const std::string& clip, Mix_Chunk* chunk) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (auto it = _chunks.find(clip); it != _chunks.end()) mix().Mix_FreeChunk(it->second);
    _chunks[clip] = chunk;
}

void SdlClipBank::decode_in_background(std::vector<std::pair<std::string, std::filesystem::path>> clips) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_stop) return;
    for (auto& clip : clips) {
        _pending.insert(clip.first);
        _queue.push_back(std::move(clip));
    }
    if (_running) return;
    if (_worker.joinable()) {
        // An earlier worker ran out of clips and is ending.
        lock.unlock();
        _worker.join();
        lock.lock();
    }
    _running = true;
    _worker = std::thread(&SdlClipBank::decode_queue, this);
}

void SdlClipBank::decode_queue() {
    for (;;) {
        std::pair<std::string, std::filesystem::path> next;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stop || _queue.empty()) {
                for (const auto& [clip, file] : _queue) _pending.erase(clip);
                _queue.clear();
                _running = false;
                _decoded.notify_all();
                return;
            }
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        std::string why;
        Mix_Chunk* chunk = decode(next.second, why);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (chunk) {
                if (auto it = _chunks.find(next.first); it != _chunks.end()) mix().Mix_FreeChunk(it->second);
                _chunks[next.first] = chunk;
            } else {
                _failed[next.first] = why;
            }
            _pending.erase(next.first);
        }
        _decoded.notify_all();
    }
}

std::shared_ptr<SdlAudioMixer> SdlAudioMixer::open(std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    std::string why;
    if (!mixer_library(why)) {
        error = "no mixer: " + why;
        return nullptr;
    }
    // An earlier attempt that found no device left SDL's audio up (see below): start afresh, so a driver
    // chosen since is the one tried.
    if (SDL_WasInit(SDL_INIT_AUDIO) && !mix().Mix_QuerySpec(&frequency, &format, &channels))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (mix().Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device opens: ") + Mix_GetError();
        // SDL's audio stays up: quitting it waits for the driver's device-watching thread to wake (up to a
        // tenth of a second here), and that wait would hold up the game's first frame.
        return nullptr;
    }
    mix().Mix_AllocateChannels(FIRST_CHANNELS);
    return std::shared_ptr<SdlAudioMixer>(new SdlAudioMixer);
}

SdlAudioMixer::~SdlAudioMixer() {
    mix().Mix_HaltChannel(-1);
    // The clip loader may keep the bank beyond the mixer: its decoding ends while the device is open.
    _bank->stop_decoding();
    _bank.reset();
    mix().Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::start(const engine::VoiceStart& voice) {
    Mix_Chunk* chunk = voice.clip ? _bank->find(voice.clip->name) : nullptr;
    if (!chunk) return;
    const int loops = voice.loop ? -1 : 0;
    int channel = mix().Mix_PlayChannelTimed(-1, chunk, loops, -1);
    if (channel < 0) {
        // Every channel is busy: make more rather than cut a sound short (the music above all).
        mix().Mix_AllocateChannels(channels() * 2);
        channel = mix().Mix_PlayChannelTimed(-1, chunk, loops, -1);
    }
    if (channel < 0) return;
    mix().Mix_Volume(channel, mixer_volume(voice.volume));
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
    mix().Mix_HaltChannel(channel);
    _voice_on_channel.erase(channel);
}

void SdlAudioMixer::pause(engine::VoiceId voice) {
    if (const int channel = channel_of(voice); channel >= 0) mix().Mix_Pause(channel);
}

void SdlAudioMixer::resume(engine::VoiceId voice) {
    if (const int channel = channel_of(voice); channel >= 0) mix().Mix_Resume(channel);
}

void SdlAudioMixer::set_volume(engine::VoiceId voice, float volume) {
    if (const int channel = channel_of(voice); channel >= 0) mix().Mix_Volume(channel, mixer_volume(volume));
}

int SdlAudioMixer::channels() const { return mix().Mix_AllocateChannels(-1); }

int SdlAudioMixer::playing() const { return mix().Mix_Playing(-1); }

SdlClipLoader::SdlClipLoader(std::filesystem::path sounds_dir, std::shared_ptr<SdlClipBank> bank)
    : _dir(std::move(sounds_dir)), _bank(std::move(bank)) {
    // A page built without threads decodes each clip when it loads.
    if (web::in_browser()) return;
    const std::filesystem::path manifest = _dir / "manifest.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(manifest, ec)) return;
    const ManifestClipLoader lengths(manifest.string());
    _lengths = lengths.lengths();
    // The shortest first, so a clip the game plays before its turn (the music, as the game starts; see
    // SdlClipBank::find) waits for little more than its own decoding.
    std::vector<std::pair<float, std::string>> by_length;
    for (const auto& [file, seconds] : _lengths) by_length.emplace_back(seconds, file);
    std::stable_sort(by_length.begin(), by_length.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, std::filesystem::path>> clips;
    for (const auto& [seconds, file] : by_length)
        if (engine::is_safe_relative_path(file)) clips.emplace_back(stem(file), _dir / file);
    _bank->decode_in_background(std::move(clips));
}

engine::AudioClipPtr SdlClipLoader::load(const std::string& name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    if (!engine::is_safe_relative_path(name)) {
        engine::log::error("sounds: \"" + name + "\" is not a name inside the sounds folder; not loaded");
        return nullptr;
    }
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
    const std::string clip_name = name == file.filename().string() ? stem(name) : name;
    float seconds = 0.0f;
    if (auto length = _lengths.find(file.filename().string()); length != _lengths.end()) {
        seconds = length->second;  // the bank decodes it in the background
    } else {
        std::string why;
        Mix_Chunk* chunk = _bank->decode(file, why);
        if (!chunk) {
            engine::log::error(why);
            return nullptr;
        }
        _bank->add(clip_name, chunk);
        seconds = seconds_of(*chunk);
    }
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{clip_name, seconds});
    _loaded[name] = clip;
    return clip;
}

}  // namespace backends
