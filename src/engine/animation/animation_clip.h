#pragma once
// A short animation: keyframed curves on the animated object and its descendants (by relative path,
// "" for the object itself), sampled with straight-line interpolation between keys.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

enum class AnimatedProperty {
    Position,     // local position
    Rotation,     // local rotation as Euler angles in degrees (interpolated angle by angle)
    Scale,        // local scale
    SpriteColor,  // colour of the target's sprite renderer
};

struct ClipKey {
    float time = 0.0f;  // seconds into the clip
    Vec4 value;         // x, y, z (positions, rotations, scales) or r, g, b, a (colours)
};

// One animated property of one object of the clip.
struct ClipTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<ClipKey> keys;  // in time order

    // The value at `time`: the first key's before it, the last key's after it.
    Vec4 sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<ClipTrack> curves;

    // Authoring helpers; keys must come in time order.
    AnimationClip& position(std::string path, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& rotation(std::string path, std::vector<std::pair<float, Vec3>> euler_degrees);
    AnimationClip& scale(std::string path, std::vector<std::pair<float, Vec3>> keys);
    AnimationClip& sprite_color(std::string path, std::vector<std::pair<float, Color>> keys);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
