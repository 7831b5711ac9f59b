#include "backends/null/null_audio_mixer.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace backends {

void NullAudioMixer::start(const engine::VoiceStart& v) {
    const std::string name = v.clip ? v.clip->name : std::string();
    _history.push_back({v.voice, name, v.source, v.volume, engine::clock().unscaled_time(), v.loop, v.one_shot});
    if (_history.size() > RECENT_PLAYS) _history.pop_front();
    _total += 1;
    _counts[name] += 1;
    _live.push_back({v.voice, name, v.volume, false});
}

void NullAudioMixer::stop(engine::VoiceId voice) {
    std::erase_if(_live, [voice](const Live& l) { return l.voice == voice; });
}

void NullAudioMixer::pause(engine::VoiceId voice) {
    for (Live& l : _live)
        if (l.voice == voice) l.paused = true;
}

void NullAudioMixer::resume(engine::VoiceId voice) {
    for (Live& l : _live)
        if (l.voice == voice) l.paused = false;
}

void NullAudioMixer::set_volume(engine::VoiceId voice, float volume) {
    for (Live& l : _live)
        if (l.voice == voice) l.volume = volume;
}

int NullAudioMixer::play_count(const std::string& clip) const {
    const auto it = _counts.find(clip);
    return it == _counts.end() ? 0 : it->second;
}

std::vector<std::string> NullAudioMixer::clips_since(uint64_t total) const {
    const uint64_t first_kept = _total - _history.size();
    std::vector<std::string> out;
    for (uint64_t n = std::max(total, first_kept); n < _total; ++n)
        out.push_back(_history[static_cast<std::size_t>(n - first_kept)].clip);
    return out;
}

std::vector<std::string> NullAudioMixer::sounding() const {
    std::vector<std::string> out;
    for (const Live& l : _live)
        if (!l.paused) out.push_back(l.clip);
    return out;
}

float NullAudioMixer::volume_of(engine::VoiceId voice) const {
    for (const Live& l : _live)
        if (l.voice == voice) return l.volume;
    return 0.0f;
}

}  // namespace backends
