#include "engine/animation/animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
std::string_view layer_of(std::string_view full_name) {
    const size_t dot = full_name.find('.');
    return dot == std::string_view::npos ? std::string_view{} : full_name.substr(0, dot);
}

float normalised(float time, const AnimationClip& clip) { return clip.length > 0.0f ? time / clip.length : 1.0f; }

// Where in the clip a state's unwrapped time falls.
float clip_time(float time, const AnimationClip& clip) {
    if (clip.length <= 0.0f) return 0.0f;
    if (!clip.loop) return std::clamp(time, 0.0f, clip.length);
    const float wrapped = std::fmod(time, clip.length);
    return wrapped < 0.0f ? wrapped + clip.length : wrapped;
}
}  // namespace

void Animator::add_state(std::string full_name, AnimationClipPtr clip, float speed) {
    assert(clip && "an animator state needs a clip");
    const std::string_view layer_name = layer_of(full_name);
    Layer* layer = nullptr;
    for (Layer& l : _layers)
        if (l.name == layer_name) layer = &l;
    if (!layer) {
        _layers.push_back({std::string(layer_name), {}, -1, 0.0f});
        layer = &_layers.back();
    }
    layer->states.push_back({std::move(full_name), std::move(clip), speed});
}

bool Animator::has_state(std::string_view full_name) const {
    for (const Layer& l : _layers)
        for (const State& s : l.states)
            if (s.full_name == full_name) return true;
    return false;
}

void Animator::play(std::string_view full_name, int layer, float normalized_time) {
    for (int li = 0; li < layer_count(); ++li) {
        if (layer >= 0 && li != layer) continue;
        Layer& l = _layers[static_cast<size_t>(li)];
        for (size_t si = 0; si < l.states.size(); ++si) {
            if (l.states[si].full_name != full_name) continue;
            l.playing = static_cast<int>(si);
            l.time = normalized_time * l.states[si].clip->length;
            apply(l);
            return;
        }
    }
    log::error("animator on \"" + name() + "\": no state \"" + std::string(full_name) + "\"" +
               (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
}

const std::string& Animator::current_state(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= layer_count()) return none;
    const Layer& l = _layers[static_cast<size_t>(layer)];
    return l.playing >= 0 ? l.states[static_cast<size_t>(l.playing)].full_name : none;
}

float Animator::normalized_time(int layer) const {
    if (layer < 0 || layer >= layer_count()) return 0.0f;
    const Layer& l = _layers[static_cast<size_t>(layer)];
    return l.playing >= 0 ? normalised(l.time, *l.states[static_cast<size_t>(l.playing)].clip) : 0.0f;
}

void Animator::update() {
    const float dt = clock().delta_time() * _speed;
    for (Layer& l : _layers) {
        if (l.states.empty()) continue;
        if (l.playing < 0) {
            l.playing = 0;
            l.time = 0.0f;
        } else {
            l.time += dt * l.states[static_cast<size_t>(l.playing)].speed;
        }
        apply(l);
    }
}

void Animator::apply(const Layer& l) {
    const AnimationClip& clip = *l.states[static_cast<size_t>(l.playing)].clip;
    const float t = clip_time(l.time, clip);
    for (const ClipTrack& curve : clip.curves) {
        Transform* target = curve.path.empty() ? &transform() : transform().find(curve.path);
        if (!target) continue;  // a missing part of the rig is skipped
        const Vec4 v = curve.sample(t);
        switch (curve.property) {
            case AnimatedProperty::Position:
                target->set_local_position({v.x, v.y, v.z});
                break;
            case AnimatedProperty::Rotation:
                target->set_local_rotation(Quat::euler(v.x, v.y, v.z));
                break;
            case AnimatedProperty::Scale:
                target->set_local_scale({v.x, v.y, v.z});
                break;
            case AnimatedProperty::SpriteColor:
                if (auto* sprite = target->game_object().get_component<SpriteRenderer>())
                    sprite->set_color({v.x, v.y, v.z, v.w});
                break;
        }
    }
}

}  // namespace engine
