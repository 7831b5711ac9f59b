#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

namespace {
class SilentMixer final : public AudioMixer {
public:
    void start(const VoiceStart&) override {}
    void stop(VoiceId) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void set_volume(VoiceId, float) override {}
};
}  // namespace

Audio::Audio(EngineKey) : _mixer(std::make_shared<SilentMixer>()) {}

void Audio::set_mixer(std::shared_ptr<AudioMixer> mixer) {
    _mixer = mixer ? std::move(mixer) : std::make_shared<SilentMixer>();
}

void Audio::hand_over(std::shared_ptr<AudioMixer> mixer) {
    set_mixer(std::move(mixer));
    // A copy, as in advance(): telling the mixer may call back.
    for (AudioSource* s : std::vector<AudioSource*>(_sources)) {
        if (!s->_main) continue;
        s->start_voice(*s->_main, false);
        if (s->_paused) _mixer->pause(s->_main->id);
    }
}

void Audio::set_clip_loader(std::shared_ptr<AudioClipLoader> loader) { _loader = std::move(loader); }

AudioClipPtr Audio::load_clip(const std::string& name) {
    AudioClipPtr clip = _loader ? _loader->load(name) : nullptr;
    if (!clip) log::error("audio: no clip named \"" + name + "\"");
    return clip;
}

void Audio::advance(float seconds) {
    // A source may be disabled by nothing here, but copy anyway: advancing tells the mixer, which may call back.
    for (AudioSource* s : std::vector<AudioSource*>(_sources))
        if (std::find(_sources.begin(), _sources.end(), s) != _sources.end()) s->advance(seconds);
}

void Audio::add(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void Audio::remove(AudioSource& source) { std::erase(_sources, &source); }

}  // namespace engine
