#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
ClipTrack make_curve(std::string path, AnimatedProperty property, std::vector<ClipKey> keys) {
    assert(
        std::is_sorted(keys.begin(), keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; }) &&
        "animation keys must come in time order");
    return {std::move(path), property, std::move(keys)};
}

std::vector<ClipKey> vector_keys(const std::vector<std::pair<float, Vec3>>& keys) {
    std::vector<ClipKey> out;
    for (const auto& [t, v] : keys) out.push_back({t, {v.x, v.y, v.z, 0.0f}});
    return out;
}
}  // namespace

Vec4 ClipTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

AnimationClip& AnimationClip::position(std::string path, std::vector<std::pair<float, Vec3>> keys) {
    curves.push_back(make_curve(std::move(path), AnimatedProperty::Position, vector_keys(keys)));
    return *this;
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<std::pair<float, Vec3>> keys) {
    curves.push_back(make_curve(std::move(path), AnimatedProperty::Rotation, vector_keys(keys)));
    return *this;
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<std::pair<float, Vec3>> keys) {
    curves.push_back(make_curve(std::move(path), AnimatedProperty::Scale, vector_keys(keys)));
    return *this;
}

AnimationClip& AnimationClip::sprite_color(std::string path, std::vector<std::pair<float, Color>> keys) {
    std::vector<ClipKey> out;
    for (const auto& [t, c] : keys) out.push_back({t, {c.r, c.g, c.b, c.a}});
    curves.push_back(make_curve(std::move(path), AnimatedProperty::SpriteColor, std::move(out)));
    return *this;
}

}  // namespace engine
