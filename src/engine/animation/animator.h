#pragma once
// Plays animation clips as named states, such as "Base Layer.Walking". The part of a full name before
// its first '.' names the layer; layers are numbered in the order they first get a state, and each
// plays one state at a time (later layers are applied over earlier ones). A layer starts in its first
// state. The animator advances in the update pass on scaled time x speed; while disabled it holds still
// and keeps its place.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Animator final : public Component {
public:
    // Adds a state that plays `clip` at `speed` x the animator's speed.
    void add_state(std::string full_name, AnimationClipPtr clip, float speed = 1.0f);
    bool has_state(std::string_view full_name) const;

    // Starts a state at a normalised time (0 = start, 1 = end of one pass) and applies that pose at
    // once. layer -1 means the state's own layer; a state that is not on the layer is logged and ignored.
    void play(std::string_view full_name, int layer = -1, float normalized_time = 0.0f);

    float speed() const { return _speed; }
    void set_speed(float speed) { _speed = speed; }

    int layer_count() const { return static_cast<int>(_layers.size()); }
    // The full name of the state the layer plays ("" when none).
    const std::string& current_state(int layer = 0) const;
    // Time in the current state over the clip's length; past 1 after the first pass.
    float normalized_time(int layer = 0) const;

protected:
    void update() override;

private:
    struct State {
        std::string full_name;
        AnimationClipPtr clip;
        float speed = 1.0f;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int playing = -1;
        float time = 0.0f;  // seconds into the state, not wrapped
    };
    void apply(const Layer& layer);

    std::vector<Layer> _layers;
    float _speed = 1.0f;
};

}  // namespace engine
