#pragma once
// A component that plays clips: one main clip (play, pause, stop, loop) plus any number of one-shots
// laid over it. Positions advance on unscaled time; a clip that is not looping ends after its length.
// A source plays only while it is enabled on an active object; disabling it stops everything.
#include <optional>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    // A copy has the settings, not the sounds.
    AudioSource(const AudioSource& other);

    const AudioClipPtr& clip() const { return _clip; }
    void set_clip(AudioClipPtr clip) { _clip = std::move(clip); }
    // Whether the main clip starts over at its end; takes effect at the next play().
    bool loop() const { return _loop; }
    void set_loop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    void set_volume(float volume);  // clamped to [0, 1]
    bool mute() const { return _mute; }
    void set_mute(bool mute);

    // Starts the clip from its beginning (again, if it plays); does nothing without a clip.
    void play();
    // Plays `clip` once over whatever plays, at volume x volume_scale.
    void play_one_shot(AudioClipPtr clip, float volume_scale = 1.0f);
    // Holds every sound of the source where it is; unpause continues.
    void pause();
    void unpause();
    // Ends the main clip and every one-shot.
    void stop();

    // True while the main clip or a one-shot sounds (not while paused).
    bool is_playing() const;
    bool is_paused() const { return _paused; }
    // Position in the main clip, seconds.
    float time() const { return _main ? static_cast<float>(_main->position) : 0.0f; }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class Audio;
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        double position = 0.0;  // summed frame times: double keeps 60 frames of 1/60 s at 1 s
        float scale = 1.0f;
        bool loop = false;
    };
    float output_volume(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void start_voice(const Voice& voice, bool one_shot);
    void advance(float seconds);

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    bool _paused = false;
    std::optional<Voice> _main;
    std::vector<Voice> _one_shots;
};

}  // namespace engine
