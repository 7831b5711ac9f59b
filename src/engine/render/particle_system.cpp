#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
// A well-mixed 32-bit value for particle `index` of a batch (splitmix-style finaliser).
uint32_t mix(uint32_t seed, uint32_t index) {
    uint32_t z = seed + index * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
uint32_t name_hash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}
float unit(uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24); }
}  // namespace

void ParticleSystem::play() {
    if (_playing) return;
    _playing = true;
    _cycle_time = 0.0f;
    _rate_carry = 0.0f;
    _emitted = 0;
}

void ParticleSystem::stop() { _playing = false; }

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const float lifetime = _random.range(_start_lifetime.min, _start_lifetime.max);
    // The seed comes from the running count, not the generator, so drawing changes no emitted count; the
    // object's name mixed in scatters the systems of one effect (one per colour, say) apart.
    const uint32_t salt = mix(name_hash(game_object().name()), 0);
    _alive.push_back(
        {lifetime, lifetime, count, transform().position(), (static_cast<uint32_t>(_emitted) * 2654435761u) ^ salt});
    _emitted += count;
}

int ParticleSystem::particle_count() const {
    int n = 0;
    for (const Batch& b : _alive) n += b.count;
    return n;
}

void ParticleSystem::on_enable() {
    if (_play_on_awake) play();
}

void ParticleSystem::on_disable() {
    stop();
    clear();
}

void ParticleSystem::update() {
    const float dt = clock().delta_time();
    age(dt);
    if (!_playing || dt <= 0.0f) return;

    _rate_carry += _rate_over_time * dt;
    const float whole = std::floor(_rate_carry);
    _rate_carry -= whole;
    emit_limited(static_cast<int>(whole));

    // Bursts due in (last time, this time]; a cycle boundary fires the next cycle's early bursts too.
    float from = _cycle_time;
    float remaining = dt;
    while (remaining > 0.0f) {
        const float to = std::min(from + remaining, _duration);
        emit_bursts(from, to);
        remaining -= to - from;
        if (to < _duration) {
            _cycle_time = to;
            break;
        }
        if (!_looping || _duration <= 0.0f) {
            _playing = false;
            _cycle_time = _duration;
            break;
        }
        from = 0.0f;
        _cycle_time = 0.0f;
    }
}

void ParticleSystem::emit_limited(int count) {
    const int room = _max_particles - particle_count();
    emit(std::min(count, room));
}

void ParticleSystem::emit_bursts(float from, float to) {
    for (const ParticleBurst& b : _bursts) {
        // The burst at the cycle's very start is due on the first update of the cycle.
        const bool due = from == 0.0f ? b.time >= 0.0f && b.time <= to : b.time > from && b.time <= to;
        if (!due) continue;
        const int hi = std::max(b.min_count, b.max_count);
        emit_limited(_random.range(b.min_count, hi + 1));
    }
}

void ParticleSystem::for_each_particle(const ParticleVisitor& visit) const {
    for (const Batch& b : _alive) {
        const float left = b.lifetime > 0.0f ? std::clamp(b.life_left / b.lifetime, 0.0f, 1.0f) : 0.0f;
        // Particles spread outwards from the emission shape: twice as far out at the end of their life.
        const float spread = 1.0f + (1.0f - left);
        // Opaque for the first half of their life, then fading out.
        const float alpha = std::min(1.0f, 2.0f * left);
        for (int i = 0; i < b.count; ++i) {
            const uint32_t h = mix(b.seed, static_cast<uint32_t>(i));
            const Vec3 offset{(unit(h) - 0.5f) * _shape_scale.x, (unit(mix(h, 1)) - 0.5f) * _shape_scale.y, 0.0f};
            const float size = _start_size.min + (_start_size.max - _start_size.min) * unit(mix(h, 2));
            visit(b.origin + offset * spread, size, _start_color.with_alpha(_start_color.a * alpha));
        }
    }
}

void ParticleSystem::age(float seconds) {
    for (Batch& b : _alive) b.life_left -= seconds;
    std::erase_if(_alive, [](const Batch& b) { return b.life_left <= 0.0f; });
}

}  // namespace engine
