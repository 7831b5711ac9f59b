#pragma once
// The one shape of a callback that must not outlive the object it was made for (a tween's, a delayed
// call's, a tray's): it holds a weak reference to the object, and when called runs `body` on it if it
// still lives, and does nothing once it has been destroyed.
#include <concepts>
#include <functional>
#include <utility>

#include "engine/scene/handle.h"

namespace engine {

// `body` is a member function of T or a callable taking T& first; the callback's own arguments follow.
//   tweens().delayed_call(go, 1.0f, if_alive(this, &Treatment::show_gum_surgery));
//   .set_on_update(if_alive(this, [](UIProgressBar& bar, float v) { bar.set_value(v); }))
template <class T, class Body>
auto if_alive(T* object, Body body) {
    // Constrained, so APIs that pick a callback by what it accepts see the body's own parameters.
    return [ ref = Ref<T>(object),
             body = std::move(body) ](auto&&... args) requires std::invocable<const Body&, T&, decltype(args)...> {
        if (T* live = ref.get()) std::invoke(body, *live, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
