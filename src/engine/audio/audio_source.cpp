#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Frame times are floats; a sound whose length is a whole number of frames ends on that frame.
constexpr double END_TOLERANCE = 1e-6;
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), _clip(other._clip), _loop(other._loop), _volume(other._volume), _mute(other._mute) {}

void AudioSource::set_volume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_main) audio().mixer().set_volume(_main->id, output_volume(_main->scale));
    for (const Voice& v : _one_shots) audio().mixer().set_volume(v.id, output_volume(v.scale));
}

void AudioSource::set_mute(bool mute) {
    _mute = mute;
    set_volume(_volume);
}

void AudioSource::start_voice(const Voice& v, bool one_shot) {
    audio().mixer().start({v.id, handle(), v.clip, output_volume(v.scale), v.loop, one_shot});
}

void AudioSource::play() {
    if (!_clip) return;
    if (!is_active_and_enabled()) {
        log::info("audio: source on \"" + name() + "\" is not enabled; not playing \"" + _clip->name + "\"");
        return;
    }
    if (_main) audio().mixer().stop(_main->id);
    if (_paused) {
        _paused = false;
        for (const Voice& v : _one_shots) audio().mixer().resume(v.id);
    }
    _main = Voice{audio().next_voice(), _clip, 0.0, 1.0f, _loop};
    start_voice(*_main, false);
}

void AudioSource::play_one_shot(AudioClipPtr clip, float volume_scale) {
    if (!clip) return;
    if (!is_active_and_enabled()) {
        log::info("audio: source on \"" + name() + "\" is not enabled; not playing \"" + clip->name + "\"");
        return;
    }
    Voice v{audio().next_voice(), std::move(clip), 0.0, std::max(volume_scale, 0.0f), false};
    start_voice(v, true);
    if (_paused) audio().mixer().pause(v.id);
    _one_shots.push_back(std::move(v));
}

void AudioSource::pause() {
    if (_paused || !is_playing()) return;
    _paused = true;
    if (_main) audio().mixer().pause(_main->id);
    for (const Voice& v : _one_shots) audio().mixer().pause(v.id);
}

void AudioSource::unpause() {
    if (!_paused) return;
    _paused = false;
    if (_main) audio().mixer().resume(_main->id);
    for (const Voice& v : _one_shots) audio().mixer().resume(v.id);
}

void AudioSource::stop() {
    if (_main) audio().mixer().stop(_main->id);
    for (const Voice& v : _one_shots) audio().mixer().stop(v.id);
    _main.reset();
    _one_shots.clear();
    _paused = false;
}

bool AudioSource::is_playing() const { return !_paused && (_main || !_one_shots.empty()); }

void AudioSource::advance(float seconds) {
    if (_paused) return;
    if (_main) {
        _main->position += seconds;
        const double length = _main->clip->length;
        if (_main->position + END_TOLERANCE >= length) {
            if (_main->loop && length > 0.0) {
                _main->position = std::fmod(_main->position + END_TOLERANCE, length) - END_TOLERANCE;
                if (_main->position < 0.0) _main->position = 0.0;
            } else {
                audio().mixer().stop(_main->id);
                _main.reset();
            }
        }
    }
    std::erase_if(_one_shots, [&](Voice& v) {
        v.position += seconds;
        if (v.position + END_TOLERANCE < v.clip->length) return false;
        audio().mixer().stop(v.id);
        return true;
    });
}

void AudioSource::on_enable() { audio().add(*this); }

void AudioSource::on_disable() {
    stop();
    audio().remove(*this);
}

}  // namespace engine
