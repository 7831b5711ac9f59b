#pragma once
// EffectHost: what the effect factory needs of the game it runs in. The game sets it once at boot; an
// empty member keeps the factory's own behaviour for it.
#include <functional>

#include "engine/scene/transform.h"

namespace Vesper {

struct EffectHost {
    // While it answers true a full-screen overlay is shown and no effect is created. Empty: never.
    std::function<bool()> overlay_visible;
    // The root that effects placed by position alone go under. Empty: the top level of the scene.
    std::function<engine::Transform*()> scene_root;
    // Runs a call after a delay of game time, the clock effect lifetimes run on. Empty: the tweening
    // library's delayed calls on scaled time, bound to the framework holder.
    std::function<void(float delay, std::function<void()> call)> after;
};

}  // namespace Vesper
