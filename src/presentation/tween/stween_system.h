#pragma once
// STweenSystem: thin wrappers over the tweening layer for code-driven animation: moving, rotating and
// fading things, plain value tweens, endless update loops, delayed calls, and stopping.
//
// Handles come back configured only as stated, so callers chain their own ease, delay, completion,
// unscaled time or loops; otherwise a tween runs once, linearly, on scaled time. A tween bound to an object
// belongs to it: stop(obj) cancels it and destroying the object ends it silently. Tweens of no particular
// object are bound to the framework holder (the scene object of Vesper), or to nothing without one.
// An operation given no target (transform, renderer, label) starts nothing and returns an empty handle.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// A placement to move to: a record with a position and a rotation (a level block's transform data).
template <class T>
concept Placement = requires(const T& d) {
    { d.position } -> std::convertible_to<engine::Vec3>;
    { d.rotation } -> std::convertible_to<engine::Quat>;
};

class STweenSystem {
public:
    using TweenHandle = engine::TweenHandle;

    // A number from `from` to `to` over `time` seconds, bound to the framework holder (or to `obj`);
    // `on_update` gets every value.
    static TweenHandle value(float from, float to, float time, std::function<void(float)> on_update);
    static TweenHandle value(engine::GameObject* obj, float from, float to, float time,
                             std::function<void(float)> on_update);
    // The same for 3-vectors.
    static TweenHandle value(engine::GameObject* obj, engine::Vec3 from, engine::Vec3 to, float time,
                             std::function<void(engine::Vec3)> on_update);

    // 0 to 1 over every second, without end: `on_update` runs each frame until the tween is stopped.
    // Bound to nothing, or to `obj`.
    static TweenHandle update_loop(std::function<void(float)> on_update);
    static TweenHandle update_loop(engine::GameObject* obj, std::function<void(float)> on_update);

    // Calls `action` once after `time` seconds of scaled time; bound to the framework holder, or to `obj`.
    static TweenHandle delayed_call(float time, std::function<void()> action);
    static TweenHandle delayed_call(engine::GameObject* obj, float time, std::function<void()> action);

    // Moves `target` from `from` to `to` (world or local position) over `tween_time`. The eased value is
    // clamped to [0, 1], so an overshooting ease still stops at both ends.
    static TweenHandle move(engine::Transform* target, engine::Vec3 from, engine::Vec3 to, bool world,
                            float tween_time);
    // Moves and turns `target` from its current placement (world or local) to `data_to`'s position and
    // rotation over `tween_time`; the scale is left alone.
    template <Placement D>
    static TweenHandle move_to(engine::Transform* target, const D& data_to, bool world, float tween_time) {
        return move_to(target, engine::Vec3(data_to.position), engine::Quat(data_to.rotation), world, tween_time);
    }
    static TweenHandle move_to(engine::Transform* target, engine::Vec3 position, engine::Quat rotation, bool world,
                               float tween_time);
    // Turns `target` from `from` to `to` (world or local rotation), clamped like move.
    static TweenHandle rotate(engine::Transform* target, engine::Quat from, engine::Quat to, bool world,
                              float tween_time);

    // Fades a text label's alpha from `from` to `to` (colour kept).
    static TweenHandle tween_tmp_text(engine::Text* tm, float from, float to, float tween_time);
    // Tweens the main colour of the renderer's own material to `to_color`, assigning it back each step.
    static void tween_material_color(engine::MeshRenderer* r, engine::Color to_color, float time);
    // Switches emission on in the renderer's own material and tweens its emission colour from the
    // material's main colour to `to_color`.
    static TweenHandle tween_material_emission(engine::Renderer* r, engine::Color to_color, float time);

    // A hop of an interface element: up by `y_offset` and back (ease-out quadratic, `jump_time` each way);
    // from jump_time × 1.05 on, a squash to squash_scale × its scale and back (linear, `squash_time` each
    // way). `on_complete` runs as the squash starts back. A destroyed element ends it silently.
    static void JumpAnimation(engine::RectTransform* rt, float y_offset, engine::Vec3 squash_scale, float jump_time,
                              float squash_time, std::function<void()> on_complete);

    // reset_to_initial() on every tween component on `obj` and its descendants, inactive ones included.
    static void reset_tweens(engine::GameObject* obj);
    // Cancels every tween bound to `obj`, without completions.
    static void stop(engine::GameObject* obj);
    // Cancels the tween of a stored id (unless -1) and sets the variable to -1. (The by-reference stop_tween
    // of the same meaning is this one: C++ cannot overload it beside the by-value stop_tween.)
    static void stop(int32_t& tween_id);
    // Cancels the tween with that id; ids no longer running are ignored.
    static void stop_tween(int32_t id);
    // Cancels every running tween (before a level is loaded or reloaded).
    static void stop_all();

    // The object tweens of no particular object are bound to: the Vesper holder's, or nullptr.
    static engine::GameObject* framework_holder();
};
