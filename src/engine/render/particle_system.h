#pragma once
// A particle emitter: its settings, and a light simulation: particles are emitted by rate and bursts,
// stay alive until their lifetime runs out, start at a point of the emission shape around where the
// emitter was and drift outwards from it, opaque for half their life and fading out over the rest.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

// A constant (min == max) or a range a value is drawn from uniformly.
struct ValueRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ValueRange() = default;
    constexpr ValueRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a range
    constexpr ValueRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const ValueRange&) const = default;
};

// `min_count` to `max_count` particles (inclusive) at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int min_count = 0;
    int max_count = 0;
    constexpr bool operator==(const ParticleBurst&) const = default;
};

class ParticleSystem : public Component {
public:
    // Main settings. A cycle lasts `duration` seconds and repeats when `looping`.
    float duration() const { return _duration; }
    void set_duration(float seconds) { _duration = seconds; }
    bool looping() const { return _looping; }
    void set_looping(bool looping) { _looping = looping; }
    // Start playing each time the component becomes enabled.
    bool play_on_awake() const { return _play_on_awake; }
    void set_play_on_awake(bool play) { _play_on_awake = play; }
    ValueRange start_lifetime() const { return _start_lifetime; }
    void set_start_lifetime(ValueRange seconds) { _start_lifetime = seconds; }
    ValueRange start_size() const { return _start_size; }
    void set_start_size(ValueRange size) { _start_size = size; }
    Color start_color() const { return _start_color; }
    void set_start_color(Color color) { _start_color = color; }
    // Emission stops adding particles while this many are alive.
    int max_particles() const { return _max_particles; }
    void set_max_particles(int count) { _max_particles = count; }

    // Emission: particles per second, and bursts at set times of each cycle.
    float rate_over_time_multiplier() const { return _rate_over_time; }
    void set_rate_over_time_multiplier(float per_second) { _rate_over_time = per_second; }
    const std::vector<ParticleBurst>& bursts() const { return _bursts; }
    void set_bursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }

    // Scale of the emission shape.
    Vec3 shape_scale() const { return _shape_scale; }
    void set_shape_scale(Vec3 scale) { _shape_scale = scale; }

    // Starts a new cycle (resets the emitted count) unless already playing.
    void play();
    // Stops emitting; particles already out live out their lifetime.
    void stop();
    // Removes every live particle.
    void clear() { _alive.clear(); }
    // Emits `count` particles at once (not limited by max_particles), playing or not.
    void emit(int count);

    bool is_playing() const { return _playing; }
    int particle_count() const;
    // Particles emitted since the last play() that started a cycle.
    int64_t emitted_count() const { return _emitted; }

    // Every live particle: its world position, its size in world units and its colour now.
    using ParticleVisitor = std::function<void(Vec3 position, float size, Color color)>;
    void for_each_particle(const ParticleVisitor& visit) const;

protected:
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    void emit_limited(int count);
    void emit_bursts(float from, float to);
    void age(float seconds);

    float _duration = 5.0f;
    bool _looping = true;
    bool _play_on_awake = true;
    ValueRange _start_lifetime = 5.0f;
    ValueRange _start_size = 1.0f;
    Color _start_color = Color::white();
    int _max_particles = 1000;
    float _rate_over_time = 10.0f;
    std::vector<ParticleBurst> _bursts;
    Vec3 _shape_scale = Vec3::one();

    struct Batch {
        float life_left;
        float lifetime;
        int count;
        Vec3 origin;    // the emitter's world position at emission
        uint32_t seed;  // picks each particle's place and size
    };
    std::vector<Batch> _alive;
    bool _playing = false;
    float _cycle_time = 0.0f;
    float _rate_carry = 0.0f;
    int64_t _emitted = 0;
    Random _random{0x9A27};
};

}  // namespace engine
